/*
 * Holds the selection's entries and produces their numbers, steps and panel figures. Programs
 * raise an 8-bit add counter that prefixes every number, and custom frequencies use that prefix
 * plus a 64-bit custom counter. Each entry gets an id from a counter that clear() does not reset.
 * Ids keep the add order even after reorder(), so steps() and the unique-frequency figures follow
 * the add order rather than the list order.
 */
#include "library/Selection.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "library/SelectionError.h"
#include "platform/Numbers.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// The cap of timeText, "100:00:00".
constexpr int maxTotalMinutes = 6000;

QString twoDigits(std::int64_t n)
{
    // Pads to at least two digits; more hours are not cut, so 100 hours stays "100".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The sum of the Time texts that are numbers; the rest count as 0.
double sumOfTimes(const std::vector<QString>& times)
{
    double total = 0;
    for (const QString& t : times)
        if (const auto v = Numbers::toDouble(t))
            total += *v;
    return total;
}

} // namespace

QString Selection::prefix() const
{
    // The add counter in two uppercase hex digits plus a dash: 10 gives "0A-", 255 gives "FF-".
    return QStringLiteral("%1-").arg(m_addCounter, 2, 16, QLatin1Char('0')).toUpper();
}

SelectionEntry& Selection::append(SelectionEntry entry)
{
    // m_nextId survives clear() and is copied by continuing(), so ids never repeat within a
    // selection's line of counters.
    entry.id = m_nextId++;
    m_entries.push_back(std::move(entry));
    return m_entries.back();
}

const SelectionEntry& Selection::addProgram(const QString& no, const QString& name, const QString& time,
                                            const QString& freqs, std::vector<QStringList> steps)
{
    // Raised before prefix() is read, so the first program after a clear is numbered "01-"
    // followed by its No.
    ++m_addCounter; // wraps from 255 to 0
    return append(SelectionEntry{0, prefix() + no, name, time, freqs, std::move(steps)});
}

const SelectionEntry& Selection::addFrequency(double hz, double minutes)
{
    // Written as a negated range test so that NaN fails too.
    if (!(hz >= minFrequency && hz <= maxFrequency))
        throw ESelectionError(QStringLiteral("The frequency %1 Hz is not within 0.1 to 22000 Hz")
                                  .arg(Numbers::fixed(hz, 2))
                                  .toStdString());
    // Accepts minutes that round to 1 through 6000: from 0.5 up to below 6000.5.
    if (!(minutes >= minMinutes - 0.5 && minutes < maxMinutes + 0.5))
        throw ESelectionError(QStringLiteral("The time %1 min is not within 1 to 6000 minutes")
                                  .arg(Numbers::fixed(minutes, 2))
                                  .toStdString());
    // Rounds to hundredths before formatting: 440.126 becomes 44012.6, then 44013, then "440.13".
    const QString freqText = Numbers::fixed(std::round(hz * 100) / 100, 2);
    const QString timeText = QString::number(std::max<long long>(1, std::llround(minutes)));
    // Uses the add counter without raising it, so after one program the first custom entry is
    // "01-80000". The custom counter stops at the int64 maximum.
    const QString number = prefix() + QString::number(m_customCounter);
    if (m_customCounter < std::numeric_limits<std::int64_t>::max())
        ++m_customCounter;
    // Eleven fields: frequency, time, two "0.00", five "0", then Mod and Sine, both unchecked.
    QStringList step{freqText,
                     timeText,
                     QStringLiteral("0.00"),
                     QStringLiteral("0.00"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     GridModel::checkText(false),
                     GridModel::checkText(false)};
    return append(
        SelectionEntry{0, number, SelectionEntry::customName(), timeText, freqText, {std::move(step)}});
}

int Selection::indexOf(std::uint64_t id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == id)
            return static_cast<int>(i);
    return -1;
}

bool Selection::remove(std::uint64_t id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    m_entries.erase(m_entries.begin() + i);
    // Emptying the selection this way also resets both counters, through clear().
    if (m_entries.empty())
        clear();
    return true;
}

void Selection::clear()
{
    m_entries.clear();
    m_addCounter = 0;
    // m_nextId is left alone so that ids stay unique after a clear.
    m_customCounter = firstCustomNumber;
}

void Selection::reorder(const std::vector<int>& order)
{
    // An order of the wrong size is ignored. An index out of range throws std::out_of_range from
    // at() before m_entries changes.
    if (order.size() != m_entries.size())
        return;
    std::vector<SelectionEntry> sorted;
    sorted.reserve(order.size());
    for (const int i : order)
        sorted.push_back(m_entries.at(static_cast<size_t>(i)));
    m_entries = std::move(sorted);
}

Selection Selection::continuing() const
{
    Selection next;
    // Copying all three counters lets entries built in the new selection continue the numbering
    // and ids without colliding with this one.
    next.m_addCounter = m_addCounter;
    next.m_customCounter = m_customCounter;
    next.m_nextId = m_nextId;
    return next;
}

void Selection::replaceWith(Selection other)
{
    *this = std::move(other);
}

std::vector<const SelectionEntry*> Selection::entriesInAddOrder() const
{
    std::vector<const SelectionEntry*> out;
    out.reserve(m_entries.size());
    for (const SelectionEntry& e : m_entries)
        out.push_back(&e);
    // Sorting by id recovers the add order, whatever reorder() has done to the list order.
    std::sort(out.begin(), out.end(),
              [](const SelectionEntry* a, const SelectionEntry* b) { return a->id < b->id; });
    return out;
}

std::vector<const QStringList*> Selection::steps() const
{
    std::vector<const QStringList*> out;
    for (const SelectionEntry* e : entriesInAddOrder())
        for (const QStringList& s : e->steps)
            out.push_back(&s);
    return out;
}

std::vector<int> Selection::uniqueByFrequency(const std::vector<const QStringList*>& steps)
{
    struct Hash {
        // Hashes string views so that the set stores no copies. The views point into the callers'
        // steps, which outlive this call.
        size_t operator()(QStringView text) const { return qHash(text); }
    };
    std::vector<int> keep;
    keep.reserve(steps.size());
    std::unordered_set<QStringView, Hash> seen;
    seen.reserve(steps.size());
    // A static empty text gives steps without a Freq field a valid view, so all such steps share
    // one key and only the first is kept.
    static const QString none;
    for (size_t i = 0; i < steps.size(); ++i) {
        const QStringList& step = *steps[i];
        const QStringView freq = step.size() > FrequencyStep::Frequency
                                     ? QStringView(step[FrequencyStep::Frequency])
                                     : QStringView(none);
        // insert().second is false for a text already seen, so only the first occurrence is kept.
        if (seen.insert(freq).second)
            keep.push_back(static_cast<int>(i));
    }
    return keep;
}

QString Selection::timeText(double minutes)
{
    std::int64_t m = 0;
    // Comparisons with NaN are false, so NaN falls through both tests and stays 0.
    if (minutes >= maxTotalMinutes) // also +inf
        m = maxTotalMinutes;
    else if (minutes > 0) // NaN and negative totals stay 0
        m = static_cast<std::int64_t>(minutes);
    // For example, 125.7 minutes is cut to 125, giving "02:05:00".
    const std::int64_t hours = m / 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(m - 60 * hours) + QStringLiteral(":00");
}

SelectionFigures Selection::figures() const
{
    SelectionFigures f;
    f.entries = static_cast<int>(m_entries.size());
    std::vector<QString> times;
    times.reserve(m_entries.size());
    for (const SelectionEntry& e : m_entries) {
        times.push_back(e.time);
        if (e.custom()) {
            // A custom entry always counts one frequency.
            f.frequencies += 1;
        } else {
            const auto n = Numbers::toInt(e.freq);
            // A program counts its Freqs number, with negatives taken as 0. When Freqs is not a
            // number, it counts its loaded steps instead.
            f.frequencies += n ? std::max(*n, 0) : static_cast<std::int64_t>(e.steps.size());
        }
    }
    f.time = timeText(sumOfTimes(times));

    const std::vector<const QStringList*> all = steps();
    const std::vector<int> unique = uniqueByFrequency(all);
    std::vector<QString> uniqueTimes;
    uniqueTimes.reserve(unique.size());
    for (const int i : unique)
        uniqueTimes.push_back(all[static_cast<size_t>(i)]->value(FrequencyStep::Time));
    f.uniqueTime = timeText(sumOfTimes(uniqueTimes));
    f.uniqueSteps = static_cast<std::int64_t>(unique.size());
    return f;
}

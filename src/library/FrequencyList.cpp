/*
 * Parses a frequency list line by line. parse() splits the text at newlines, drops a trailing
 * carriage return and numbers the lines from 1. It hands each line to readLine(), which either
 * appends the line's values to the shared result or returns a reason; parse() keeps that reason as
 * a refusal with the line cut to 60 characters. readLine() cuts the comment, splits the rest into
 * tokens, and reads each token as a number with an attached unit or as a unit word belonging to
 * the number before. Only then does it decide which items are frequencies and which is the
 * duration. read() decodes a file and passes its text to parse().
 */
#include "library/FrequencyList.h"

#include "library/Selection.h"
#include "library/SelectionError.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"
#include "platform/TextDecoding.h"

#include <cmath>
#include <optional>

namespace {

enum class Unit { None, Hz, Time };

// One token of a line. text is a view into the line, so it lives only as long as the line. Every
// item that is pushed carries a value.
struct Item {
    QStringView text; // as written, the unit included
    std::optional<double> value;
    Unit unit = Unit::None;
    double minutesPerUnit = 0; // of a time unit
};

// Quotes a token for a reason, cutting it to `most` characters plus an ellipsis: a 25-character
// token shows its first 20.
QString quoted(QStringView text, qsizetype most = 20)
{
    const QString t = text.size() <= most ? text.toString() : text.left(most).toString() + QChar(0x2026);
    return u'"' + t + u'"';
}

bool separator(QChar c)
{
    // "=" counts as a separator, so "728=180s" reads as the two items "728" and "180s".
    return c.isSpace() || c == u',' || c == u';' || c == u'=';
}

bool digit(QStringView t, qsizetype i)
{
    return i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

// The unit a word names; false when it names none.
bool unitOf(QStringView word, Item& item)
{
    // Units match regardless of case, so "Hz", "HZ" and "MIN" are all units.
    const QString w = word.toString().toLower();
    if (w == u"hz") {
        item.unit = Unit::Hz;
    } else if (w == u"s" || w == u"sec") {
        item.unit = Unit::Time;
        item.minutesPerUnit = 1.0 / 60;
    } else if (w == u"m" || w == u"min") {
        item.unit = Unit::Time;
        item.minutesPerUnit = 1;
    } else if (w == u"h") {
        item.unit = Unit::Time;
        item.minutesPerUnit = 60;
    } else {
        return false;
    }
    return true;
}

// Reads one line into its values, or says why it is refused (an empty reason: no values,
// a blank line or a comment).
QString readLine(QStringView line, int defaultMinutes, int number, std::vector<FrequencyList::Value>& out)
{
    // Everything from the first "#" on is dropped before tokenising, so "728 # 3 min" reads as 728
    // alone.
    if (const qsizetype hash = line.indexOf(u'#'); hash >= 0)
        line = line.left(hash);
    std::vector<Item> items;
    qsizetype i = 0;
    while (i < line.size()) {
        if (separator(line[i])) {
            ++i;
            continue;
        }
        // A token runs to the next separator, so a unit written without a space, as in "180s",
        // stays in the token of its number.
        qsizetype end = i;
        while (end < line.size() && !separator(line[end]))
            ++end;
        const QStringView token = line.sliced(i, end - i);
        i = end;
        // A number: sign, digits with an optional fraction, an optional exponent.
        qsizetype n = 0;
        // Only the longest leading number is scanned. For "180s", n stops at 3 and leaves "s" for
        // unitOf.
        if (n < token.size() && (token[n] == u'+' || token[n] == u'-'))
            ++n;
        const qsizetype digitsFrom = n;
        while (digit(token, n))
            ++n;
        if (n < token.size() && token[n] == u'.')
            ++n;
        while (digit(token, n))
            ++n;
        // A digit right after the sign, or right after a leading point as in ".5" or "-.5", makes
        // the token a number. "-" or "." alone has no digit and is read as a word.
        const bool anyDigit = digit(token, digitsFrom) || digit(token, digitsFrom + 1);
        // The exponent is taken only when a digit follows "e" and its optional sign. For "5e", n
        // stays at 1, so "e" is tried as a unit and refused.
        if (anyDigit && n < token.size() && (token[n] == u'e' || token[n] == u'E')) {
            qsizetype e = n + 1;
            if (e < token.size() && (token[e] == u'+' || token[e] == u'-'))
                ++e;
            if (digit(token, e)) {
                while (digit(token, e))
                    ++e;
                n = e;
            }
        }
        if (!anyDigit) {
            // A unit written apart belongs to the number before it.
            Item unit;
            // In "728 Hz" or "3 min" the unit arrives as its own token and moves onto the bare
            // item before it. A unit that comes first on the line, or follows an item that already
            // has a unit, is refused.
            if (unitOf(token, unit)) {
                if (items.empty() || items.back().unit != Unit::None)
                    return QStringLiteral("%1 follows no number").arg(quoted(token));
                items.back().unit = unit.unit;
                items.back().minutesPerUnit = unit.minutesPerUnit;
                // The widened view runs from the number's first character to the unit's last,
                // separators included. This works because both views point into the same line, so
                // messages quote "3 min" whole.
                items.back().text = QStringView(items.back().text.data(), token.data() + token.size());
                continue;
            }
            return QStringLiteral("%1 is not a number").arg(quoted(token));
        }
        Item item{token, Numbers::toDouble(token.left(n))};
        if (n < token.size() && !unitOf(token.sliced(n), item))
            return QStringLiteral("%1 is not a number").arg(quoted(token));
        if (!item.value) // too large for a double
            item.value = token[0] == u'-' ? -HUGE_VAL : HUGE_VAL;
        items.push_back(item);
    }
    if (items.empty())
        return {};

    // Two bare numbers: a frequency and its minutes.
    if (items.size() == 2 && items[0].unit == Unit::None && items[1].unit == Unit::None) {
        // "728 3" thus becomes 728 Hz for 3 minutes. "728 Hz 3" keeps 3 as a frequency, because
        // only bare items count here.
        items[1].unit = Unit::Time;
        items[1].minutesPerUnit = 1;
    }
    std::vector<const Item*> frequencies;
    const Item* duration = nullptr;
    for (const Item& it : items) {
        // Every item without a time unit is a frequency, whether it is bare or marked Hz.
        if (it.unit != Unit::Time) {
            frequencies.push_back(&it);
        } else if (duration) {
            return QStringLiteral("two durations, %1 and %2").arg(quoted(duration->text), quoted(it.text));
        } else {
            duration = &it;
        }
    }
    // Here duration is set, since items is not empty and none of them is a frequency.
    if (frequencies.empty())
        return QStringLiteral("a duration, %1, without a frequency").arg(quoted(duration->text));
    if (duration && frequencies.size() > 1)
        return QStringLiteral("a duration, %1, beside %2 frequencies; a duration belongs to a line of one "
                              "frequency")
            .arg(quoted(duration->text))
            .arg(frequencies.size());
    // The comparison is negated so that a value comparing false with both bounds is refused as
    // well; infinities fall outside the range.
    for (const Item* f : frequencies)
        if (!(*f->value >= Selection::minFrequency && *f->value <= Selection::maxFrequency))
            return QStringLiteral("%1 is outside 0.1 to 22000 Hz").arg(quoted(f->text));
    int minutes = defaultMinutes;
    if (duration) {
        // Whole minutes, rounded up; a hair above a whole number is that number (0.1 h).
        const double m = std::ceil(*duration->value * duration->minutesPerUnit - 1e-9);
        if (!(m >= Selection::minMinutes && m <= Selection::maxMinutes))
            return QStringLiteral(
                       "the duration %1 is outside 1 to 6000 minutes (rounded up to whole minutes)")
                .arg(quoted(duration->text));
        minutes = static_cast<int>(m);
    }
    // Every frequency of the line gets the same minutes, and timed is true only when the line gave
    // its own duration.
    for (const Item* f : frequencies)
        out.push_back({number, *f->value, minutes, duration != nullptr});
    return {};
}

} // namespace

namespace FrequencyList {

Result parse(QStringView text, int defaultMinutes)
{
    // A last line without a newline still counts: "a\nb\n" and "a\nb" are both 2 lines, and an
    // empty text counts as 1.
    const qsizetype lines = text.count(u'\n') + (text.endsWith(u'\n') ? 0 : 1);
    if (lines > maxLines)
        throw ESelectionError(QStringLiteral("The list has %1 lines; a list has at most %2")
                                  .arg(lines)
                                  .arg(maxLines)
                                  .toStdString());
    Result result;
    qsizetype from = 0;
    int number = 0;
    // The loop stops when from reaches the end, so a text ending in a newline produces no extra
    // empty line.
    while (from < text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(from, end - from);
        from = end + 1;
        ++number;
        // The "\r" of a Windows line end is dropped, so it does not show in the text of a refused
        // line.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString reason = readLine(line, defaultMinutes, number, result.values);
        if (!reason.isEmpty())
            result.refused.push_back(
                {number, line.size() <= 60 ? line.toString() : line.left(60).toString() + QChar(0x2026),
                 reason});
        // This is checked after each line, so parsing stops as soon as the values exceed
        // Selection::maxEntries, before any later line is read.
        if (result.values.size() > static_cast<size_t>(Selection::maxEntries))
            throw ESelectionError(
                QStringLiteral("The list holds more than %1 frequencies; a selection holds at "
                               "most %1")
                    .arg(Selection::maxEntries)
                    .toStdString());
    }
    return result;
}

Result read(const QString& path, int defaultMinutes)
{
    QString text;
    try {
        text = TextDecoding::readFile(path, fileUse);
    } catch (const EFileError& e) { // also bytes that are no text
        // The file's message is carried over as a selection error, so callers of read() need to
        // catch only ESelectionError.
        throw ESelectionError(e.what());
    }
    return parse(text, defaultMinutes);
}

QString rule()
{
    return QStringLiteral(
        "One frequency a line, with an optional duration, or several frequencies without durations. "
        "Items are separated by blanks, \",\", \";\" or \"=\"; \"#\" starts a comment. A number with a "
        "time unit (s, sec, m, min, h) is a duration; on a line of exactly two bare numbers the second "
        "is the duration in minutes; every other number is a frequency (\"Hz\" may follow it). "
        "Frequencies from 0.1 to 22000 Hz; durations from 1 to 6000 minutes, rounded up to whole "
        "minutes; a value without a duration gets the minutes of the time edit.");
}

} // namespace FrequencyList

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One entry of the selection: a program of the library or a single custom frequency,
// with the steps that belong to it. `id` is the entry's identity (unique for the life of
// the selection, growing in the order entries were added); `number` is only the text the
// list shows, which two entries may share once the 8-bit add counter has wrapped.
struct SelectionEntry {
    static QString customName() { return QStringLiteral("Custom Frequency"); }

    std::uint64_t id = 0;
    QString number;                 // "01-00010", "00-80000"
    QString name;                   // the program's Name, or "Custom Frequency"
    QString time;                   // minutes: the program's Time text, or the time edit's text
    QString freq;                   // the program's Freqs text, or the frequency in Hz with two decimals
    std::vector<QStringList> steps; // eleven fields each, in playing order

    bool custom() const { return name == customName(); }
};

// The figures of the selection panel.
struct SelectionFigures {
    int entries = 0;              // Progcnts
    QString time;                 // ProgsT
    std::int64_t frequencies = 0; // FreqCnts
    QString uniqueTime;           // DupDelt: time of the steps left after removing repeated frequencies
    std::int64_t uniqueSteps = 0; // Freqdup
};

// The selection without its controls: the entries in the order the list shows them, the
// program add counter and the custom counter. Plain data and rules; any one thread.
class Selection {
public:
    static constexpr std::int64_t firstCustomNumber = 80000;
    // The most entries a selection holds: far beyond what a person builds by hand, and
    // enough for a long frequency list. Adding beyond it throws ESelectionError.
    static constexpr int maxEntries = 20000;

    const std::vector<SelectionEntry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    int addCounter() const { return m_addCounter; }
    std::int64_t customCounter() const { return m_customCounter; }

    // Appends a program entry; the add counter goes up first (255 wraps to 0). Returns it.
    // Throws ESelectionError when the selection is full (nothing changed then).
    const SelectionEntry& addProgram(const QString& no, const QString& name, const QString& time,
                                     const QString& freqs, std::vector<QStringList> steps);
    // The range of a custom frequency (Hz) and of its time (whole minutes).
    static constexpr double minFrequency = 0.1;
    static constexpr double maxFrequency = 22000;
    static constexpr double minMinutes = 1;
    static constexpr double maxMinutes = 6000;

    // Appends a custom frequency of hz for minutes: Freq "%.2f" of hz, Time the minutes
    // rounded to a whole number, and one step: the frequency, the time, "0.00" twice, "0"
    // five times, Mod unchecked and Sine checked when `sine` (a square wave otherwise). The
    // number takes the add counter as it stands and the custom counter, which then goes up.
    // Throws ESelectionError when hz or minutes is not a number within its range, or the
    // selection is full (nothing is added then).
    const SelectionEntry& addFrequency(double hz, double minutes, bool sine = false);
    // Throws ESelectionError when `more` entries would not fit.
    void checkRoom(std::size_t more) const;

    // An empty selection that goes on from this one's counters (where an import builds
    // its entries aside).
    Selection continuing() const;

    // Removes the entry with this id (and its steps); false when there is none. The last
    // entry gone resets both counters, as clear() does.
    bool remove(std::uint64_t id);
    // Empties the selection and gives its memory back.
    void clear();
    // Index of the entry with this id in entries(), -1 when there is none.
    int indexOf(std::uint64_t id) const;

    // Puts the entries in a new order (a header sort of the list): entries()[i] becomes
    // the entry at old index order[i]. The steps keep the order the entries were added in.
    void reorder(const std::vector<int>& order);

    // Takes everything of another selection (an import built aside).
    void replaceWith(Selection other);

    // Every step of every entry in the order the entries were added.
    std::vector<const QStringList*> steps() const;
    // The entries in the order they were added, with the steps each contributes.
    std::vector<const SelectionEntry*> entriesInAddOrder() const;

    SelectionFigures figures() const;

    // "hh:mm:00" of a number of minutes: the fraction cut off, at most 6000 minutes
    // ("100:00:00"); a negative or non-finite total counts as 0 (or as the cap when it is +inf).
    static QString timeText(double minutes);

    // Indexes of the steps left after removing every step whose Freq text equals that of
    // an earlier one (character for character); the first stays, the order is kept.
    static std::vector<int> uniqueByFrequency(const std::vector<const QStringList*>& steps);

private:
    SelectionEntry& append(SelectionEntry entry);
    QString prefix() const;

    std::vector<SelectionEntry> m_entries;
    std::uint8_t m_addCounter = 0;
    std::int64_t m_customCounter = firstCustomNumber;
    std::uint64_t m_nextId = 1;
};

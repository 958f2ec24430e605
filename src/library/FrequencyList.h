#pragma once

#include "platform/FileBytes.h"

#include <QString>
#include <QStringView>

#include <vector>

// A plain list of frequencies, as people keep them in a text file, a forum post or a
// spreadsheet column: one frequency a line with an optional duration ("728", "728 3",
// "728, 3 min", "728=180s", "20000 Hz 2m", "95.5 hz 90 sec"), or several frequencies
// without durations ("728, 880, 787"); "#" starts a comment, blank lines are passed over.
//
// The rule (rule() gives it in words for the help texts): the items of a line are
// separated by blanks, ",", ";" or "="; a number with a time unit (s, sec, m, min, h) is a
// duration; on a line of exactly two bare numbers the second is the duration in minutes;
// every other number is a frequency ("Hz" may follow it). A line is taken whole or refused
// whole, with its reason: a word that is not a number; a frequency outside 0.1 to
// 22000 Hz; a duration outside 1 to 6000 minutes once rounded up to whole minutes; a
// duration beside more than one frequency, or two durations.
// Pure functions; any thread.
namespace FrequencyList {

// The largest list file read, and the most lines a list may have: far beyond a list a
// person keeps (a selection holds at most Selection::maxEntries entries).
constexpr qint64 maxFileBytes = qint64(8) << 20;
constexpr int maxLines = 20000;
inline constexpr FileBytes::Use fileUse{u"a frequency list", maxFileBytes};

struct Value {
    int line = 0;       // counted from 1
    double hz = 0;      // 0.1 - 22000
    int minutes = 0;    // 1 - 6000: the line's duration, or the default
    bool timed = false; // the line gave the duration
};

struct Refusal {
    int line = 0;
    QString text;   // the line, shortened to 60 characters and "…"
    QString reason; // "\"abc\" is not a number"
};

struct Result {
    std::vector<Value> values; // in the order of the list
    std::vector<Refusal> refused;
};

// Reads every line; values without a duration get defaultMinutes. Throws ESelectionError
// when the text has more than maxLines lines or more values than a selection holds.
Result parse(QStringView text, int defaultMinutes);

// parse() of a file of at most maxFileBytes in UTF-8 or UTF-16 (TextDecoding). Throws
// ESelectionError with the reason (a file too large or not text, naming the line; the
// file's own error); the caller names the file.
Result read(const QString& path, int defaultMinutes);

// The rule in words, for the preview's help and the manual page.
QString rule();

} // namespace FrequencyList

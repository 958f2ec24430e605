#pragma once

#include "library/Selection.h"
#include "platform/FileBytes.h"

#include <QString>
#include <QStringView>

class ProgramLibrary;

// A selection file: one entry per line, its four fields Number, Name, Time and Freq, in the
// grid text format. Only the entries are saved; import rebuilds the steps from the library.
// UI thread (it reads step files through the library).
namespace SelectionFile {

// The entries in the order shown, four fields each, with the byte-order mark.
QByteArray serialize(const Selection& selection);

// Writes the file aside and renames it over the old one; throws ESelectionError naming the
// file and the reason when it cannot, the old file then as it was.
void save(const QString& path, const Selection& selection);

// The largest selection file read: far above the file of the largest selection
// (Selection::maxEntries entries).
constexpr qint64 maxFileBytes = qint64(8) << 20;
inline constexpr FileBytes::Use fileUse{u"a selection file", maxFileBytes};
// The most lines, blank ones included, a selection file may have.
constexpr int maxLines = 100000;

// The one reader of a selection file, for Import and for zelvora-export. Reads and checks
// the whole text and builds the entries as an import does, on `start` (usually
// current.continuing()). Every line that is not blank holds the four fields Number, Name,
// Time and Freq; a line whose Name is "Custom Frequency" becomes a custom frequency of its
// Freq and Time; any other line names a program by the last five characters of its Number,
// which must be the exact five-digit No of a program in the library, and gets that
// program's Name, Time and Freqs and its steps from its step file. Blank lines are passed
// over. A text of more than Selection::maxEntries entries or maxLines lines is refused
// before any entry is read.
// Throws ESelectionError naming the first line that cannot be taken (lines counted from 1)
// and why, or saying the text holds no entry or too many.
Selection parse(QStringView text, const ProgramLibrary& library, Selection start);

// The text of a selection file: at most maxFileBytes, UTF-16 or UTF-8 (TextDecoding).
// Throws ESelectionError with the file's path and the reason.
QString readText(const QString& path);

// parse(readText(path)). Throws ESelectionError; the caller says which file.
Selection read(const QString& path, const ProgramLibrary& library, Selection start);

} // namespace SelectionFile

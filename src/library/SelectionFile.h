#pragma once

#include "library/Selection.h"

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

// Reads and checks the whole text and builds the entries as an import does, on `start`
// (usually current.continuing()): a line whose Name is "Custom Frequency" becomes a custom
// frequency of its Freq and Time; any other line names a program by the last five
// characters of its Number, which must be the exact five-digit No of a program in the
// library, and gets that program's Name, Time and Freqs and its steps from its step file.
// Blank lines are passed over. Throws ESelectionError naming the first line that cannot be
// taken (lines counted from 1) and why, or saying the text holds no entry.
Selection parse(QStringView text, const ProgramLibrary& library, Selection start);

// parse() of a file; `name` is how messages call it. Throws ESelectionError also when the
// file cannot be read.
Selection read(const QString& path, const ProgramLibrary& library, Selection start);

// Whether a text in the grid text format is a selection: it has a line and every line
// that is not blank has exactly four fields.
bool isSelectionText(QStringView text);

} // namespace SelectionFile

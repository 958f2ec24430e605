#pragma once

#include <QString>

// The program path texts of the library files (resolved with DataPaths). A program's
// number becomes part of a file name only through these functions, and only when it is
// exactly five decimal digits, so no text in a library cell can lead a path out of the
// data or source folder. Pure functions; any thread.
namespace ProgramFiles {

// The encrypted library, "ZVDat\AAZV5q.zvp", and its plain source "Program\AAZV5prog.txt",
// with their file names.
QString libraryFile();
QString libraryFileName();
QString sourceLibraryFile();
QString sourceLibraryFileName();

// The data folder and the source folder, "ZVdat" and "Program".
QString dataFolder();
QString sourceFolder();

// Whether a text is a program number: exactly five ASCII digits.
bool isNumber(const QString& text);

// number: the "No" text of library row `row` (counted from 0). Returns the number
// unchanged when it is five digits; otherwise throws ELibraryError
// `Invalid program number "<number>" in row <row + 1>`.
QString checkedNumber(const QString& number, int row);

// A program's step file name, "Zv" + No + ".zvd", and its path "ZVDat\Zv" + No + ".zvd".
QString stepFileName(const QString& number, int row);
QString stepFile(const QString& number, int row);

// A program's plain step source, "Program\Zv" + No + ".txt", and its file name.
QString sourceStepFileName(const QString& number, int row);
QString sourceStepFile(const QString& number, int row);

} // namespace ProgramFiles

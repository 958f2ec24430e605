/*
 * Builds the relative path texts of the library file, its plain source and each program's step
 * files from fixed folder and file names joined with backslashes. Each path that contains a
 * program number gets that number from checkedNumber, which throws ELibraryError unless it is
 * exactly five ASCII digits.
 */
#include "library/ProgramFiles.h"

#include "library/LibraryError.h"

namespace ProgramFiles {

QString libraryFileName()
{
    return QStringLiteral("AAZV5q.zvp");
}

QString libraryFile()
{
    return QStringLiteral("ZVDat\\") + libraryFileName();
}

QString sourceLibraryFileName()
{
    return QStringLiteral("AAZV5prog.txt");
}

QString sourceLibraryFile()
{
    return sourceFolder() + u'\\' + sourceLibraryFileName();
}

QString dataFolder()
{
    return QStringLiteral("ZVdat");
}

QString sourceFolder()
{
    return QStringLiteral("Program");
}

bool isNumber(const QString& text)
{
    // The size test sets the start value, and the loop keeps it false once any character falls
    // outside '0' to '9'; an empty text fails on its size.
    bool ok = text.size() == 5;
    for (const QChar ch : text)
        ok = ok && ch >= u'0' && ch <= u'9';
    return ok;
}

QString checkedNumber(const QString& number, int row)
{
    if (!isNumber(number))
        throw ELibraryError(
            QStringLiteral("Invalid program number \"%1\" in row %2").arg(number).arg(row + 1).toStdString());
    return number;
}

QString stepFileName(const QString& number, int row)
{
    // For example, number "00010" gives "Zv00010.zvd"; a bad number throws here before any text is
    // joined.
    return QStringLiteral("Zv") + checkedNumber(number, row) + QStringLiteral(".zvd");
}

QString stepFile(const QString& number, int row)
{
    return QStringLiteral("ZVDat\\") + stepFileName(number, row);
}

QString sourceStepFileName(const QString& number, int row)
{
    return QStringLiteral("Zv") + checkedNumber(number, row) + QStringLiteral(".txt");
}

QString sourceStepFile(const QString& number, int row)
{
    return sourceFolder() + u'\\' + sourceStepFileName(number, row);
}

} // namespace ProgramFiles

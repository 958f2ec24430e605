/*
 * Turns a Selection into the four-column grid text and back. serialize and save copy each entry's
 * Number, Name, Time and Freq into a temporary GridModel and hand it to GridTextFormat. parse
 * reads the text into such a grid and replays its rows onto a given Selection through addFrequency
 * or addProgram, taking names, times, frequency counts and steps from the ProgramLibrary. read
 * joins the file read and the parse, and turns both kinds of error into ESelectionError.
 * isSelectionText scans a text without building a grid and tells whether its lines hold exactly
 * four comma-separated fields.
 */
#include "library/SelectionFile.h"

#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionError.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {

// Column indexes of a selection file row; they must match the order columns() gives, since parse
// indexes rowCells with them.
enum Field { Number = 0, Name = 1, Time = 2, Freq = 3, FieldCount = 4 };

std::vector<GridColumn> columns()
{
    return {{QStringLiteral("Number")},
            {QStringLiteral("Name")},
            {QStringLiteral("Time")},
            {QStringLiteral("Freq")}};
}

[[noreturn]] void refuse(int line, const QString& why)
{
    throw ESelectionError(QStringLiteral("Line %1: %2").arg(line).arg(why).toStdString());
}

// A throwaway grid whose row i is entry i, so the saved order is the order of the entries.
std::unique_ptr<GridModel> asGrid(const Selection& selection)
{
    auto grid = std::make_unique<GridModel>(QStringLiteral("NextGrid1"), columns());
    for (const SelectionEntry& e : selection.entries())
        grid->addRow({e.number, e.name, e.time, e.freq});
    return grid;
}

// True only for exactly five ASCII digits; "0012a" and "123" both fail, and so do non-ASCII
// digits, since the check compares against '0' and '9'.
bool fiveDigits(const QString& text)
{
    if (text.size() != 5)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

namespace SelectionFile {

QByteArray serialize(const Selection& selection)
{
    return GridTextFormat::serialize(*asGrid(selection));
}

void save(const QString& path, const Selection& selection)
{
    try {
        GridTextFormat::save(path, *asGrid(selection));
    } catch (const EFileError& e) {
        // The note is added whenever a file exists at path when the error is caught.
        const QString old =
            QFileInfo::exists(path) ? QStringLiteral(" The file there was left as it was.") : QString();
        throw ESelectionError(QStringLiteral("The selection was not saved: %1.%2")
                                  .arg(QString::fromStdString(e.what()), old)
                                  .toStdString());
    }
}

// start is taken by value and grown in place, so a refusal midway throws before the caller's own
// selection is touched.
Selection parse(QStringView text, const ProgramLibrary& library, Selection start)
{
    GridModel grid(QStringLiteral("import"), columns());
    GridTextFormat::parse(text, grid);
    const GridModel& lib = library.grid();
    QHash<QString, std::vector<QStringList>> stepsOf; // a program named twice is read once
    bool any = false;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const int line = row + 1;
        const QStringList f = grid.rowCells(row);
        // A row whose cells join to only whitespace is skipped as blank, but it still takes up a
        // line number.
        if (f.join(QString()).trimmed().isEmpty())
            continue;
        any = true;
        // Custom rows are checked against the Selection range constants, so a Freq of "abc" or
        // "0.05" is refused, as is a Time of "0".
        if (f[Name] == SelectionEntry::customName()) {
            const auto hz = Numbers::toDouble(f[Freq]);
            if (!hz || *hz < Selection::minFrequency || *hz > Selection::maxFrequency)
                refuse(line,
                       QStringLiteral("the frequency \"%1\" is not a number from 0.1 to 22000").arg(f[Freq]));
            const auto minutes = Numbers::toDouble(f[Time]);
            if (!minutes || *minutes < Selection::minMinutes || *minutes > Selection::maxMinutes)
                refuse(
                    line,
                    QStringLiteral("the time \"%1\" is not a number of minutes from 1 to 6000").arg(f[Time]));
            start.addFrequency(*hz, *minutes);
            continue;
        }
        // Only the last five characters count, so a Number of "P-00120" names program 00120; a
        // Number shorter than five characters fails the digit test.
        const QString no = f[Number].right(5);
        if (!fiveDigits(no))
            refuse(line, QStringLiteral("\"%1\" does not end in a five-digit program number").arg(f[Number]));
        const int at = library.rowOf(no);
        if (at < 0)
            refuse(line, QStringLiteral("program %1 is not in the library").arg(no));
        // Steps are read once per program number and reused when it appears again; a read failure
        // becomes a refusal of this line.
        auto known = stepsOf.find(no);
        if (known == stepsOf.end()) {
            try {
                known = stepsOf.insert(no, library.steps(no));
            } catch (const std::exception& e) {
                refuse(line, QStringLiteral("the steps of program %1 cannot be read: %2")
                                 .arg(no, QString::fromStdString(e.what())));
            }
        }
        // Name, Time and Freqs come from the library row, so the file's own Name, Time and Freq on
        // a program line are not used.
        start.addProgram(no, lib.cell(ProgramRecord::Name, at), lib.cell(ProgramRecord::Time, at),
                         lib.cell(ProgramRecord::Freqs, at), *known);
    }
    if (!any)
        throw ESelectionError("The file holds no entries");
    return start;
}

Selection read(const QString& path, const ProgramLibrary& library, Selection start)
{
    QString text;
    try {
        text = GridTextFormat::readText(path, FieldCount);
    } catch (const EFileError& e) {
        throw ESelectionError(e.what());
    }
    try {
        return parse(text, library, std::move(start));
    } catch (const ESelectionError& e) {
        throw ESelectionError(QStringLiteral("\"%1\" was not imported. %2.")
                                  .arg(QFileInfo(path).fileName(), QString::fromStdString(e.what()))
                                  .toStdString());
    }
}

// A line with text must have exactly FieldCount fields outside quotes, and at least one line must
// have text. "1,Custom Frequency,10,528" passes, while "1,\"a,b\",10" counts only three fields and
// fails.
bool isSelectionText(QStringView text)
{
    int fields = 1;
    bool quoted = false;
    bool lineHasText = false;
    bool any = false;
    auto endLine = [&] {
        const bool ok = !lineHasText || fields == FieldCount;
        any = any || lineHasText;
        fields = 1;
        quoted = false;
        lineHasText = false;
        return ok;
    };
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'"':
            quoted = !quoted;
            lineHasText = true;
            break;
        case u',':
            if (!quoted)
                ++fields;
            lineHasText = true;
            break;
        // CR is ignored, so CRLF lines count the same as LF lines, and a CR alone never ends a
        // line.
        case u'\r':
            break;
        case u'\n':
            if (!endLine())
                return false;
            break;
        default:
            lineHasText = true;
        }
    }
    // The last line may lack a newline, so it is closed here too.
    return endLine() && any;
}

} // namespace SelectionFile

#include "library/SelectionFile.h"

#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRecord.h"
#include "library/SelectionError.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"
#include "platform/TextDecoding.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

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

std::unique_ptr<GridModel> asGrid(const Selection& selection)
{
    auto grid = std::make_unique<GridModel>(QStringLiteral("NextGrid1"), columns());
    for (const SelectionEntry& e : selection.entries())
        grid->addRow({e.number, e.name, e.time, e.freq});
    return grid;
}

// A text quoted in a message: at most 40 characters.
QString excerpt(const QString& text)
{
    return text.size() <= 40 ? text : text.left(40) + QChar(0x2026);
}

// What a line of the grid text format holds: its number of fields, and whether it has no
// text but separators and blanks (a line that is passed over).
struct LineShape {
    int fields = 0;
    bool blank = true;
};

// The shape of every line, as GridTextFormat::parse reads the lines: a double quote toggles
// the quoted state, "," outside quotes separates fields, LF ends the line.
std::vector<LineShape> shapesOf(QStringView text)
{
    std::vector<LineShape> lines;
    LineShape line{1, true};
    bool quoted = false;
    bool pending = false;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'\n':
            lines.push_back(line);
            line = {1, true};
            quoted = false;
            pending = false;
            continue;
        case u'\r':
            continue;
        case u'"':
            quoted = !quoted;
            break;
        case u',':
            if (!quoted)
                ++line.fields;
            break;
        default:
            if (!ch.isSpace())
                line.blank = false;
        }
        pending = true;
    }
    if (pending)
        lines.push_back(line);
    return lines;
}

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
        const QString old =
            QFileInfo::exists(path) ? QStringLiteral(" The file there was left as it was.") : QString();
        throw ESelectionError(QStringLiteral("The selection was not saved: %1.%2")
                                  .arg(QString::fromStdString(e.what()), old)
                                  .toStdString());
    }
}

Selection parse(QStringView text, const ProgramLibrary& library, Selection start)
{
    // Every line becomes a row of the grid read below, blank or not.
    const qsizetype lines = text.count(u'\n') + 1;
    if (lines > maxLines)
        throw ESelectionError(QStringLiteral("The file has %1 lines; a selection file has at most %2")
                                  .arg(lines)
                                  .arg(maxLines)
                                  .toStdString());
    const std::vector<LineShape> shapes = shapesOf(text);
    const auto entries =
        std::count_if(shapes.begin(), shapes.end(), [](const LineShape& l) { return !l.blank; });
    if (entries == 0)
        throw ESelectionError("The file holds no entries");
    if (entries > Selection::maxEntries)
        throw ESelectionError(QStringLiteral("The file holds %1 entries; a selection holds at most %2")
                                  .arg(entries)
                                  .arg(Selection::maxEntries)
                                  .toStdString());
    GridModel grid(QStringLiteral("import"), columns());
    GridTextFormat::parse(text, grid);
    const GridModel& lib = library.grid();
    QHash<QString, std::vector<QStringList>> stepsOf; // a program named twice is read once
    for (int row = 0; row < grid.rowCount(); ++row) {
        const int line = row + 1;
        const LineShape shape = row < static_cast<int>(shapes.size()) ? shapes[size_t(row)] : LineShape{};
        if (shape.blank)
            continue;
        if (shape.fields != FieldCount)
            refuse(line,
                   QStringLiteral("it has %1 field%2; a selection line has four: Number, Name, Time, Freq")
                       .arg(shape.fields)
                       .arg(shape.fields == 1 ? QString() : QStringLiteral("s")));
        const QStringList f = grid.rowCells(row);
        if (f[Name] == SelectionEntry::customName()) {
            const auto hz = Numbers::toDouble(f[Freq]);
            if (!hz || *hz < Selection::minFrequency || *hz > Selection::maxFrequency)
                refuse(line, QStringLiteral("the frequency \"%1\" is not a number from 0.1 to 22000")
                                 .arg(excerpt(f[Freq])));
            const auto minutes = Numbers::toDouble(f[Time]);
            if (!minutes || *minutes < Selection::minMinutes || *minutes > Selection::maxMinutes)
                refuse(line, QStringLiteral("the time \"%1\" is not a number of minutes from 1 to 6000")
                                 .arg(excerpt(f[Time])));
            start.addFrequency(*hz, *minutes);
            continue;
        }
        const QString no = f[Number].right(5);
        if (!fiveDigits(no))
            refuse(
                line,
                QStringLiteral("\"%1\" does not end in a five-digit program number").arg(excerpt(f[Number])));
        const int at = library.rowOf(no);
        if (at < 0)
            refuse(line, QStringLiteral("program %1 is not in the library").arg(no));
        auto known = stepsOf.find(no);
        if (known == stepsOf.end()) {
            try {
                known = stepsOf.insert(no, library.steps(no));
            } catch (const std::exception& e) {
                refuse(line, QStringLiteral("the steps of program %1 cannot be read: %2")
                                 .arg(no, QString::fromStdString(e.what())));
            }
        }
        start.addProgram(no, lib.cell(ProgramRecord::Name, at), lib.cell(ProgramRecord::Time, at),
                         lib.cell(ProgramRecord::Freqs, at), *known);
    }
    return start;
}

QString readText(const QString& path)
{
    try {
        return TextDecoding::readFile(path, fileUse);
    } catch (const EFileError& e) {
        throw ESelectionError(e.what());
    }
}

Selection read(const QString& path, const ProgramLibrary& library, Selection start)
{
    return parse(readText(path), library, std::move(start));
}

} // namespace SelectionFile

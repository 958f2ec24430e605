/*
 * Converts grid rows to and from UTF-16 comma-separated text. On load, readText reads the bytes,
 * checks the file size and decodes the text; parse then refills the grid inside one update,
 * passing fields to storeField. On save, serialize writes each cell through encodeField after an
 * FF FE mark, and SafeSave writes the bytes. A field-count mismatch is only reported and never
 * stops the filling.
 */
#include "controls/GridTextFormat.h"

#include "controls/GridModel.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "platform/SafeSave.h"

namespace {

// Fields past the last column are dropped, and row-number fields are ignored. Check-box texts are
// normalised, so "1" is stored as "True".
void storeField(GridModel& grid, int row, int col, const QString& text)
{
    if (col >= grid.columnCount())
        return;
    switch (grid.column(col).kind) {
    case ColumnKind::RowNumber:
        return;
    case ColumnKind::CheckBox:
        grid.setCell(col, row, GridModel::checkText(GridModel::isCheckedText(text)));
        return;
    case ColumnKind::Text:
        grid.setCell(col, row, text);
        return;
    }
}

} // namespace

QString GridTextFormat::decode(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype n = bytes.size();
    bool bigEndian = false;
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        p += 2;
        n -= 2;
    } else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        p += 2;
        n -= 2;
        bigEndian = true;
    }
    // Integer division drops an odd last byte: 7 bytes after the mark give 3 units.
    const qsizetype units = n / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned lo = bigEndian ? p[2 * i + 1] : p[2 * i];
        const unsigned hi = bigEndian ? p[2 * i] : p[2 * i + 1];
        out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return text;
}

GridTextFormat::FieldCheck GridTextFormat::parse(QStringView text, GridModel& grid, int fields)
{
    // The update keeps the many addRow and setCell calls down to a single reset when endUpdate
    // runs.
    grid.beginUpdate();
    grid.clearRows();
    FieldCheck check;

    QString field;
    bool quoted = false;
    int quotes = 0;
    int row = -1;
    int col = 0;
    bool lineHasRow = false;

    // The row is created by the first field of a line, and every newline calls this, so a blank
    // line still yields a row.
    auto endField = [&] {
        if (!lineHasRow) {
            row = grid.addRow();
            lineHasRow = true;
        }
        storeField(grid, row, col, field);
        ++col;
        field.clear();
        quoted = false;
        quotes = 0;
    };

    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'"': {
            ++quotes;
            // The count restarts with each field. For "a""b": the 1st quote opens and the 2nd
            // closes, neither kept; the 3rd (odd, at least 3) is kept and the 4th closes. The
            // result is a"b.
            const bool keep = (quotes >= 3 && quotes % 2 == 1) || (quotes == 1 && !field.isEmpty());
            if (keep)
                field.append(ch);
            quoted = !quoted;
            break;
        }
        case u'\r':
            break;
        case u'\n':
            endField();
            // Only the first mismatching line is kept, because check.ok() turns false afterwards.
            // With fields 3, the line "a,b" records col 2.
            if (fields > 0 && check.ok() && col != fields)
                check = {row, col};
            col = 0;
            lineHasRow = false;
            break;
        case u',':
            if (quoted)
                field.append(ch);
            else
                endField();
            break;
        case u'|':
            // This reverses encodeField, which writes CR as "|" and drops LF, so a CR LF inside a
            // cell survives a round trip.
            field.append(u"\r\n");
            break;
        default:
            field.append(ch);
        }
    }
    // A last line without CR LF: its pending field still belongs to that line, which
    // gets a row of its own when it has none yet.
    if (!field.isEmpty())
        endField();
    // After a final CR LF, lineHasRow is false, so the empty text that follows is not checked as a
    // line.
    if (fields > 0 && check.ok() && lineHasRow && col != fields)
        check = {row, col};

    grid.endUpdate();
    return check;
}

QString GridTextFormat::encodeField(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u'\r')
            out.append(u'|');
        else if (ch != u'\n')
            out.append(ch);
    }
    // Quoting comes after the CR/LF mapping, and inner quotes are doubled: a"b is written as
    // "a""b".
    if (out.contains(u',') || out.contains(u'"')) {
        out.replace(u"\""_qs, u"\"\""_qs);
        out.prepend(u'"');
        out.append(u'"');
    }
    return out;
}

QByteArray GridTextFormat::serialize(const GridModel& grid)
{
    QString text;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c > 0)
                text.append(u',');
            text.append(encodeField(grid.cell(c, r)));
        }
        text.append(u"\r\n");
    }
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append(char(0xFF)).append(char(0xFE));
    // Each unit is written low byte first, matching decode's default order after the FF FE mark.
    for (const QChar ch : text) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

QString GridTextFormat::readText(const QString& path, int columns, const FileBytes::Use& use)
{
    const QByteArray bytes = FileBytes::read(path, use);
    QString text = decode(bytes);
    // Each line becomes a row of `columns` cells, whatever its length.
    const qint64 rows = text.count(u'\n') + 1;
    // Every line costs a full row of columns, so many blank lines in a small file exceed 12 times
    // the size plus 4 MiB and are refused before parsing.
    const qint64 rowBytes = qint64(columns) * qint64(sizeof(QString)) + 96;
    if (rows * rowBytes > RowBytesPerFileByte * bytes.size() + RowBytesFloor)
        throw FileError::make(QStringLiteral("Cannot read file"), path,
                              QStringLiteral("Too many rows for the file's size (%1 lines in %2 bytes)")
                                  .arg(rows - 1)
                                  .arg(bytes.size()));
    return text;
}

GridTextFormat::FieldCheck GridTextFormat::load(const QString& path, GridModel& grid, int fields,
                                                const FileBytes::Use& use)
{
    QString text;
    try {
        text = readText(path, grid.columnCount(), use);
    } catch (const EFileError&) {
        grid.beginUpdate();
        grid.clearRows();
        grid.endUpdate();
        throw;
    }
    return parse(text, grid, fields);
}

void GridTextFormat::save(const QString& path, const GridModel& grid)
{
    QString reason;
    // SafeSave fills reason on failure, and it becomes part of the message.
    if (!SafeSave::write(path, serialize(grid), &reason))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason).toStdString());
}

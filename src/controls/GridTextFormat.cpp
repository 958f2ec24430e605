#include "controls/GridTextFormat.h"

#include "controls/FileError.h"
#include "controls/GridModel.h"

#include <QFile>
#include <QSaveFile>

namespace {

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

void GridTextFormat::parse(QStringView text, GridModel& grid)
{
    grid.beginUpdate();
    grid.clearRows();

    QString field;
    bool quoted = false;
    int quotes = 0;
    int row = -1;
    int col = 0;
    bool lineHasRow = false;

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

    grid.endUpdate();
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
    for (const QChar ch : text) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

void GridTextFormat::load(const QString& path, GridModel& grid)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        grid.beginUpdate();
        grid.clearRows();
        grid.endUpdate();
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()).toStdString());
    parse(decode(bytes), grid);
}

void GridTextFormat::save(const QString& path, const GridModel& grid)
{
    QSaveFile file(path);
    const QByteArray bytes = serialize(grid);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class GridModel;

// The one text format of every table the program reads or writes: UTF-16 LE with the
// byte-order mark FF FE, fields separated by ",", double-quote quoting with doubled
// quotes, "|" for a line break inside a cell, CR LF after every row, no header line.
// Stateless; any thread, as long as the grid is only touched on its own thread.
class GridTextFormat {
public:
    // Bytes to text: FF FE -> little-endian after the mark, FE FF -> big-endian after the
    // mark, anything else little-endian from the first byte; an odd last byte is ignored.
    static QString decode(const QByteArray& bytes);

    // Empties the grid and fills it from text, row by row.
    static void parse(QStringView text, GridModel& grid);

    // The grid's rows in the format, with the byte-order mark.
    static QByteArray serialize(const GridModel& grid);

    // File forms. load() empties the grid first and throws EFileError when the file cannot
    // be read. save() writes a temporary file in the same folder and renames it over the
    // old one, so a failed save leaves the old file intact; it throws EFileError.
    static void load(const QString& path, GridModel& grid);
    static void save(const QString& path, const GridModel& grid);

    // One field as it is written (quoted when it holds "," or a double quote; CR as "|",
    // LF dropped).
    static QString encodeField(const QString& text);
};

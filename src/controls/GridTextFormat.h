#pragma once

#include "platform/FileBytes.h"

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
    // The memory the rows of a loaded grid may take, per byte of the file, and below which
    // any file is taken.
    static constexpr qint64 RowBytesPerFileByte = 12;
    static constexpr qint64 RowBytesFloor = qint64(4) << 20;

    // Bytes to text: FF FE -> little-endian after the mark, FE FF -> big-endian after the
    // mark, anything else little-endian from the first byte; an odd last byte is ignored.
    static QString decode(const QByteArray& bytes);

    // The first line whose number of fields is not the one asked for (row counted from 0;
    // -1 when every line has it, or when no number was asked for).
    struct FieldCheck {
        int row = -1;
        int fields = 0;
        bool ok() const { return row < 0; }
    };

    // Empties the grid and fills it from text, row by row. fields > 0: also finds the first
    // line that does not have exactly that many fields (the grid is filled all the same).
    static FieldCheck parse(QStringView text, GridModel& grid, int fields = 0);

    // The grid's rows in the format, with the byte-order mark.
    static QByteArray serialize(const GridModel& grid);

    // File forms. load() empties the grid first and throws EFileError when the file cannot
    // be read (FileBytes, up to the size its use allows) or would fill the grid with more rows than its size
    // can hold (a row costs memory for every column, so a file of blank lines is refused before it is parsed:
    // the grid takes at most about RowBytesPerFileByte times the file's size); fields as for parse(). save()
    // writes through SafeSave (a temporary file in the same folder, renamed over the old one, so a failed
    // save leaves the old file intact, and the folder's leftovers of killed saves removed first); it throws
    // EFileError.
    static FieldCheck load(const QString& path, GridModel& grid, int fields = 0,
                           const FileBytes::Use& use = FileBytes::AnyFile);

    // The text of a file for a grid of `columns` columns, with load()'s checks of the file
    // and of its number of rows; for readers that parse it themselves. Throws EFileError.
    static QString readText(const QString& path, int columns, const FileBytes::Use& use = FileBytes::AnyFile);
    static void save(const QString& path, const GridModel& grid);

    // One field as it is written (quoted when it holds "," or a double quote; CR as "|",
    // LF dropped).
    static QString encodeField(const QString& text);
};

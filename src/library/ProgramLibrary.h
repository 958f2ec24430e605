#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class CellCodec;
class DataPaths;
class GridModel;

// The loaded library as the Programs page looks things up in it: a program is found by
// its "No", never by a row position, so sorting or filtering the library grid changes
// nothing here. The index follows every change of the grid by itself. UI thread only.
class ProgramLibrary : public QObject {
public:
    // library: the library grid (ProgramRecord::columns()), decrypted. The references must
    // outlive this object.
    ProgramLibrary(const GridModel& library, const DataPaths& paths, CellCodec& codec,
                   QObject* parent = nullptr);

    const GridModel& grid() const { return m_library; }

    // The row that holds program `no` now, -1 when the library has no such program (the
    // first one when a number is there twice).
    int rowOf(const QString& no) const;

    // The steps of program `no` read from its step file, fields 0 to 8 decrypted: eleven
    // texts each, "Mod" and "Sine" as "True"/"False". Throws ELibraryError for a number
    // that names no step file, EFileError for a missing file and the codec's error for a
    // cell that does not decrypt; nothing is kept then.
    std::vector<QStringList> steps(const QString& no) const;

private:
    void rebuild() const;

    const GridModel& m_library;
    const DataPaths& m_paths;
    CellCodec& m_codec;
    mutable QHash<QString, int> m_rows;
    mutable bool m_dirty = true;
};

#pragma once

class CellCodec;
class DataPaths;
class GridModel;

// The maintenance command "Load+Encrypt": writes the encrypted library "ZVDat\AAZV5q.zvp"
// and one step file "ZVDat\Zv" + No + ".zvd" per program from the plain sources
// "Program\AAZV5prog.txt" and "Program\Zv" + No + ".txt". UI thread.
//
// Every file is first written into a temporary folder beside the data folder; only when
// every program has been written are the step files, and then the library file, moved
// into the data folder (made as "ZVdat" when there is none). A run that fails at a row
// leaves the old library and its step files as they were.
class LibraryMaintenance {
public:
    LibraryMaintenance(const DataPaths& paths, CellCodec& codec);

    // library: the library grid (ProgramRecord::columns()); it is loaded from the source
    // when the source exists and otherwise written as it stands. steps: the step buffer
    // (FrequencyStep::listColumns()). Each row's Freqs becomes its number of steps and its
    // Time the sum of the steps' times with one decimal. Both grids are left holding
    // encrypted text, as written. Throws EFileError (a missing or unwritable file),
    // EConvertError (a step time that is not a number) or ELibraryError (a program number
    // that is not five digits).
    void run(GridModel& library, GridModel& steps);

private:
    const DataPaths& m_paths;
    CellCodec& m_codec;
};

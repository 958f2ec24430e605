#pragma once

#include "library/FileSteps.h"

class CellCodec;
class DataPaths;
class GridModel;

// The maintenance command "Load+Encrypt": writes the encrypted library "ZVDat\AAZV5q.zvp"
// and one step file "ZVDat\Zv" + No + ".zvd" per program from the plain sources
// "Program\AAZV5prog.txt" and "Program\Zv" + No + ".txt". UI thread.
//
// A commit an earlier run left unfinished is completed first. The library's numbers are
// checked before any step file is read; every file is then written into a StagedFolder
// beside the data folder, and only when every program has been written are they moved into
// the data folder (made as "ZVdat" when there is none), all of them or, across a crash,
// none. A run that fails leaves the old library and its step files as they were.
class LibraryMaintenance {
public:
    LibraryMaintenance(const DataPaths& paths, CellCodec& codec, FileSteps steps = FileSteps());

    // library: the library grid (ProgramRecord::columns()); it is loaded from the source
    // when the source exists and otherwise written as it stands. steps: the step buffer
    // (FrequencyStep::listColumns()). Each row's Freqs becomes its number of steps and its
    // Time the sum of the steps' times with one decimal. Both grids are left holding
    // encrypted text, as written. Throws, naming the file and the row:
    //  - ELibraryError: no programs; a program number that is not five digits or that an
    //    earlier row has already;
    //  - EConvertError: a step time that is not a number, or is negative;
    //  - EFileError: a file that cannot be read or written.
    void run(GridModel& library, GridModel& steps);

private:
    const DataPaths& m_paths;
    CellCodec& m_codec;
    FileSteps m_steps;
};

#pragma once

#include "library/FileSteps.h"
#include "library/StartupStatus.h"

class CellCodec;
class ComboBoxModel;
class DataPaths;
class GridModel;

// The start-up load of the program library ("LOAD+Decrypt"): reads "ZVDat\AAZV5q.zvp" into
// the library grid and decrypts its encrypted cells. UI thread.
class LibraryLoad {
public:
    // The error code of a missing library file.
    static constexpr int MissingLibrary = 1041;

    LibraryLoad(const DataPaths& paths, CellCodec& codec, FileSteps steps = FileSteps());

    // First completes or removes what an interrupted maintenance run left beside the data
    // folder (StagedFolder), so the library read is the whole old one or the whole new one.
    // Then fills the library grid (columns from ProgramRecord::columns()), the number list
    // and the name list (item i = library row i), and sets status: programFunctional true at
    // the start; false with startupError 1041 when "ZVDat\AAZV5q.zvp" is missing or cannot be
    // read (a folder, no permission: its EFileError is then raised too).
    //
    // Each row must have the 66 fields of a record and decrypt to a plausible one (a number
    // of five digits that no earlier row has, a Time that is a number of minutes, a Freqs
    // that is a count). The first row that does not stops the load with an error naming the
    // file and the row (the codec's ECipherException or EBase64Error with that added, or
    // ELibraryError); the grid and the lists then hold the rows before it, so no undecrypted
    // or implausible text is ever shown as a program.
    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status);

private:
    const DataPaths& m_paths;
    CellCodec& m_codec;
    FileSteps m_steps;
};

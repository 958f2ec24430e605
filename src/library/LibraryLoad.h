#pragma once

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

    LibraryLoad(const DataPaths& paths, CellCodec& codec);

    // Fills the library grid (columns from ProgramRecord::columns()), the number list and
    // the name list (item i = library row i), and sets status (programFunctional true at the
    // start; false with startupError 1041 when "ZVDat\AAZV5q.zvp" is missing). A cell that
    // does not decrypt stops the load at that row with the codec's exception (earlier rows stay
    // decrypted, later rows keep their stored text and are not added to the lists).
    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status);

private:
    const DataPaths& m_paths;
    CellCodec& m_codec;
};

#pragma once

#include "app/LibraryLoader.h"
#include "platform/DataPaths.h"

// The library load without the codec: the library file's rows as they are stored, with
// the number and name lists from fields 1 and 2. It stands in for the decrypting load
// until that is part of the program. UI thread only.
class PlainLibraryLoad : public LibraryLoader {
public:
    explicit PlainLibraryLoad(DataPaths paths) : m_paths(std::move(paths)) {}

    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status) override;

private:
    DataPaths m_paths;
};

#pragma once

class ComboBoxModel;
class GridModel;
struct StartupStatus;

// The start-up load of the program library: fills the library grid with the decrypted
// records and the number and name lists of the Programs page, and marks the start-up
// status (functional at its start; error 1041 when the library file is missing). It may
// raise the codec's or the file's own error. UI thread only.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    virtual void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names,
                     StartupStatus& status) = 0;
};

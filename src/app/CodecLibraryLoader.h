#pragma once

#include "app/LibraryLoader.h"
#include "library/CellCodec.h"
#include "library/LibraryLoad.h"
#include "platform/DataPaths.h"

// The program's library load: the decrypting load of the library file with a codec of the
// given passphrase. UI thread only.
class CodecLibraryLoader : public LibraryLoader {
public:
    CodecLibraryLoader(DataPaths paths, const QString& passphrase)
        : m_paths(std::move(paths)), m_codec(passphrase), m_load(m_paths, m_codec)
    {}

    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status) override
    {
        m_load.run(library, numbers, names, status);
    }

private:
    DataPaths m_paths;
    CellCodec m_codec;
    LibraryLoad m_load;
};

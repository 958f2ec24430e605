// Fuzzes the library load: any library file loads or stops with an error of the load's own
// classes, and the grid and the lists then hold the same rows, each with a program number.

#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "library/CellCodec.h"
#include "library/LibraryError.h"
#include "library/LibraryLoad.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "platform/DataPaths.h"
#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool made = QDir(dir.path()).mkpath(u"ZVdat"_qs);
    static CellCodec codec;
    if (!made)
        std::abort();
    {
        QFile file(dir.filePath(u"ZVdat/AAZV5q.zvp"_qs));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != qint64(size))
            std::abort();
    }

    const DataPaths paths(dir.path());
    GridModel library(u"NGrid1"_qs, ProgramRecord::columns());
    ComboBoxModel numbers, names;
    StartupStatus status;
    try {
        LibraryLoad(paths, codec).run(library, numbers, names, status);
    } catch (const ECipherException&) {
    } catch (const EBase64Error&) {
    } catch (const ELibraryError&) {
    } catch (const EFileError&) {
    }
    if (numbers.items().size() != library.rowCount() || names.items().size() != library.rowCount())
        std::abort();
    for (int r = 0; r < library.rowCount(); ++r)
        if (!ProgramFiles::isNumber(numbers.items().at(r)))
            std::abort();
    return 0;
}

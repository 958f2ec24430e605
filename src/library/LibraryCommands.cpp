/*
 * Runs the library commands on a folder. encrypt checks that the plain source library exists and
 * passes fresh grids to LibraryMaintenance. decrypt loads the library and writes each program's
 * steps, then the library itself, as plain text into a staged output folder that is committed at
 * the end. list returns one tab-separated line per program. Loading goes through LibraryLoad,
 * which reports failure through a status rather than by throwing; loadLibrary turns that status
 * into an ELibraryError.
 */
#include "library/LibraryCommands.h"

#include "channel/FrequencyStep.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/LibraryError.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "library/ProgramSteps.h"
#include "library/StagedFolder.h"
#include "platform/DataPaths.h"
#include "platform/FileError.h"

#include <cerrno>
#include <cstring>

namespace {

// The library of dir, decrypted; a missing library is an error with the form's message.
void loadLibrary(const DataPaths& paths, CellCodec& codec, const FileSteps& steps, GridModel& library)
{
    // LibraryLoad fills combo models as well as the grid. These models are local and are dropped
    // on return.
    ComboBoxModel numbers, names;
    StartupStatus status;
    LibraryLoad(paths, codec, steps).run(library, numbers, names, status);
    // Whatever the load failed on, the message carries the status's error number, the library
    // file's path and the system's text for a missing file.
    if (!status.programFunctional)
        throw ELibraryError(
            QStringLiteral("Your program failed to load : Error %1. Cannot open file \"%2\". %3")
                .arg(status.startupError)
                .arg(paths.resolve(ProgramFiles::libraryFile()),
                     QString::fromLocal8Bit(std::strerror(ENOENT)))
                .toStdString());
}

QString oneLine(QString text)
{
    // "\r\n" is replaced first, so a Windows line end becomes one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

namespace LibraryCommands {

void encrypt(const QString& dir, CellCodec& codec, const FileSteps& steps)
{
    const DataPaths paths(dir);
    const QString source = ProgramFiles::sourceLibraryFile();
    // A missing source file is reported as an open error with ENOENT, before any grid is built.
    if (!paths.exists(source))
        throw FileError::make(QStringLiteral("Cannot open file"), paths.resolve(source), ENOENT);
    GridModel library(QStringLiteral("NGrid1"), ProgramRecord::columns());
    GridModel stepGrid(QStringLiteral("NGrid2"), FrequencyStep::listColumns());
    LibraryMaintenance(paths, codec, steps).run(library, stepGrid);
}

void decrypt(const QString& dir, const QString& out, CellCodec& codec, const FileSteps& steps)
{
    const DataPaths paths(dir);
    GridModel library(QStringLiteral("NGrid1"), ProgramRecord::columns());
    GridModel stepGrid(QStringLiteral("NGrid2"), FrequencyStep::listColumns());
    // Called before the library is loaded and before a new StagedFolder is made on out.
    StagedFolder::finishUnfinished(out, steps);
    loadLibrary(paths, codec, steps, library);

    StagedFolder staged(out, steps);
    // stepGrid is shared by all programs: loadDecrypted fills it for row r, and it is serialised
    // before the next program's call.
    for (int r = 0; r < library.rowCount(); ++r) {
        const QString number = library.cell(ProgramRecord::No, r);
        ProgramSteps::loadDecrypted(paths, codec, number, r, stepGrid);
        staged.write(ProgramFiles::sourceStepFileName(number, r), GridTextFormat::serialize(stepGrid));
    }
    // The library file is staged last. An exception from any load or write before this point skips
    // commit().
    staged.write(ProgramFiles::sourceLibraryFileName(), GridTextFormat::serialize(library));
    staged.commit();
}

QStringList list(const QString& dir, CellCodec& codec, const FileSteps& steps)
{
    GridModel library(QStringLiteral("NGrid1"), ProgramRecord::columns());
    loadLibrary(DataPaths(dir), codec, steps, library);
    QStringList lines;
    lines.reserve(library.rowCount());
    // Each line joins No, Name, Time and Freqs with tabs. Only Name has its line breaks turned
    // into spaces.
    for (int r = 0; r < library.rowCount(); ++r)
        lines.append(QStringList{library.cell(ProgramRecord::No, r),
                                 oneLine(library.cell(ProgramRecord::Name, r)),
                                 library.cell(ProgramRecord::Time, r), library.cell(ProgramRecord::Freqs, r)}
                         .join(u'\t'));
    return lines;
}

} // namespace LibraryCommands

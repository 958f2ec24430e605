/*
 * Builds the encrypted data folder from the plain sources. The library source, when present,
 * replaces the grid's contents, and its numbers are checked. Each program's step source is then
 * loaded into the step buffer, summed, encrypted and staged under that program's step file name.
 * The library's Freqs and Time are updated from those steps, its encrypted fields are encrypted,
 * and the library file is staged last. Nothing reaches the data folder until commit, so a throw at
 * any point before it leaves the folder's old files in place.
 */
#include "library/LibraryMaintenance.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/EncryptedFields.h"
#include "library/GridUpdate.h"
#include "library/LibraryError.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "library/StagedFolder.h"
#include "platform/DataPaths.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <QHash>

#include <cmath>

namespace {

// Every row's number is five digits and no other row's: checked before anything is read or
// written. origin: the file the rows come from, as it is to be named in an error.
void checkNumbers(const GridModel& library, const QString& origin)
{
    // An empty library is refused before the number checks, so a source with no rows stops the
    // run.
    if (library.rowCount() == 0)
        throw ELibraryError(QStringLiteral("No programs in %1").arg(origin).toStdString());
    QHash<QString, int> rowOf;
    for (int r = 0; r < library.rowCount(); ++r) {
        const QString number = library.cell(ProgramRecord::No, r);
        if (!ProgramFiles::isNumber(number))
            throw ELibraryError(QStringLiteral("Invalid program number \"%1\" in row %2 of %3")
                                    .arg(number)
                                    .arg(r + 1)
                                    .arg(origin)
                                    .toStdString());
        // rowOf holds the first row of each number, so a repeat names both. The same number at
        // indices 1 and 4 reports "rows 2 and 5".
        const int earlier = rowOf.value(number, -1);
        if (earlier >= 0)
            throw ELibraryError(QStringLiteral("Duplicate program number \"%1\" in rows %2 and %3 of %4")
                                    .arg(number)
                                    .arg(earlier + 1)
                                    .arg(r + 1)
                                    .arg(origin)
                                    .toStdString());
        rowOf.insert(number, r);
    }
}

// The sum of the step times of a loaded step source.
double totalMinutes(const GridModel& steps, const QString& path)
{
    double minutes = 0;
    for (int s = 0; s < steps.rowCount(); ++s) {
        const QString text = steps.cell(FrequencyStep::Time, s);
        const auto where = QStringLiteral(" in row %1 of \"%2\"").arg(s + 1).arg(path);
        // Each step time must parse and must not be negative, though zero is allowed. Errors name
        // the one-based step row and the file.
        const auto value = Numbers::toDouble(text);
        if (!value)
            throw EConvertError(
                (u'\'' + text + QStringLiteral("' is not a valid floating point value") + where)
                    .toStdString());
        if (*value < 0)
            throw EConvertError((QStringLiteral("Negative step time '%1'").arg(text) + where).toStdString());
        minutes += *value;
    }
    // Checked once after the sum: a total that is not finite, such as very large times adding past
    // what a double holds, is refused rather than written.
    if (!std::isfinite(minutes))
        throw EConvertError(QStringLiteral("The step times of \"%1\" add up to more than a number can hold")
                                .arg(path)
                                .toStdString());
    return minutes;
}

} // namespace

LibraryMaintenance::LibraryMaintenance(const DataPaths& paths, CellCodec& codec, FileSteps steps)
    : m_paths(paths), m_codec(codec), m_steps(std::move(steps))
{}

void LibraryMaintenance::run(GridModel& library, GridModel& steps)
{
    const QString dataFolder = m_paths.resolve(ProgramFiles::dataFolder());
    // Done before anything is read, so an earlier interrupted commit is completed or removed
    // before a new staged folder is made beside the data folder.
    StagedFolder::finishUnfinished(dataFolder, m_steps);

    const QString source = ProgramFiles::sourceLibraryFile();
    // origin names the rows' source in checkNumbers' errors: the quoted source path, or the grid
    // as it stands when there is no source file.
    QString origin = QStringLiteral("the library grid");
    if (m_paths.exists(source)) {
        origin = u'"' + m_paths.resolve(source) + u'"';
        GridTextFormat::load(m_paths.resolve(source), library, 0, FileBytes::Library);
    }
    // Checked before the key is made or any step file is read, so a bad number throws with nothing
    // staged.
    checkNumbers(library, origin);

    // Made before staging; every EncryptCell call below uses it.
    m_codec.GenerateKey();
    StagedFolder staged(dataFolder, m_steps);
    const GridUpdate update(library);

    for (int r = 0; r < library.rowCount(); ++r) {
        const QString number = library.cell(ProgramRecord::No, r);
        const QString stepSource = m_paths.resolve(ProgramFiles::sourceStepFile(number, r));
        {
            const GridUpdate stepUpdate(steps);
            GridTextFormat::load(stepSource, steps, 0, FileBytes::Steps);
        }
        const double minutes = totalMinutes(steps, stepSource);
        // Set from the plain steps before encryption. For example, steps of 2.5, 3 and 4.25
        // minutes give Freqs 3 and a total of 9.75, which is written with one decimal.
        library.setCell(ProgramRecord::Freqs, r, QString::number(steps.rowCount()));
        library.setCell(ProgramRecord::Time, r, Numbers::fixed(minutes, 1));

        {
            const GridUpdate stepUpdate(steps);
            // Only the first EncryptedFields::StepCount columns of each step are encrypted; any
            // later columns are written as they stand.
            for (int s = 0; s < steps.rowCount(); ++s)
                for (int c = 0; c < EncryptedFields::StepCount; ++c)
                    steps.setCell(c, s, m_codec.EncryptCell(steps.cell(c, s)));
        }
        staged.write(ProgramFiles::stepFileName(number, r), GridTextFormat::serialize(steps));
    }

    // Encrypted after the step loop, because that loop reads each row's plain No and writes Freqs
    // and Time.
    for (int r = 0; r < library.rowCount(); ++r)
        for (const int field : EncryptedFields::Record)
            library.setCell(field, r, m_codec.EncryptCell(library.cell(field, r)));
    staged.write(ProgramFiles::libraryFileName(), GridTextFormat::serialize(library));
    // The staged files reach the data folder only here; a throw anywhere above leaves the
    // StagedFolder uncommitted.
    staged.commit();
}

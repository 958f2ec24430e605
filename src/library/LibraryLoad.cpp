/*
 * Loads the encrypted library file into the library grid, decrypts each row's encrypted fields in
 * place, and checks that the row is a plausible program before adding its number and name to the
 * two jump lists. A scope guard hands the lists the accepted rows whether run returns or throws,
 * and keepRows trims the grid to those same rows, so grid row i and list item i stay the same
 * program. A field-count error found while reading is deferred: the rows before it are still
 * decrypted and checked, and only then is the format error thrown.
 */
#include "library/LibraryLoad.h"

#include "controls/ComboBoxModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/CellErrors.h"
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
#include <QScopeGuard>

namespace {

// Appended to each row error raised while decrypting or checking plausibility, because either
// cause named in it can produce those errors.
const char* const Suspect = ": wrong passphrase or damaged file";

// Rows are reported one-based, so index 0 reads "row 1".
QString where(int row, const QString& path)
{
    return QStringLiteral(" in row %1 of \"%2\"").arg(row + 1).arg(path);
}

// Why decrypted row `row` cannot be a program, or empty when it can.
QString implausible(const GridModel& library, int row, QHash<QString, int>& rowOf)
{
    const QString number = library.cell(ProgramRecord::No, row);
    if (!ProgramFiles::isNumber(number))
        return QStringLiteral("Invalid program number");
    const auto time = Numbers::toDouble(library.cell(ProgramRecord::Time, row));
    // Time must parse and be non-negative: an unparsable value or -1 is refused, while 0 is
    // accepted.
    if (!time || *time < 0)
        return QStringLiteral("Invalid Time");
    const auto freqs = Numbers::toInt(library.cell(ProgramRecord::Freqs, row));
    if (!freqs || *freqs < 0)
        return QStringLiteral("Invalid Freqs");
    // rowOf maps each accepted number to its row, recorded only after the other checks pass. A
    // number first seen at index 2 and again at index 5 reports "also in row 3", and where() names
    // row 6.
    const int earlier = rowOf.value(number, -1);
    if (earlier >= 0)
        return QStringLiteral("Duplicate program number \"%1\" (also in row %2)")
            .arg(number)
            .arg(earlier + 1);
    rowOf.insert(number, row);
    return {};
}

// Deletes from the end until at most `rows` remain; a grid already that short is left unchanged.
void keepRows(GridModel& grid, int rows)
{
    while (grid.rowCount() > rows)
        grid.deleteRow(grid.rowCount() - 1);
}

} // namespace

LibraryLoad::LibraryLoad(const DataPaths& paths, CellCodec& codec, FileSteps steps)
    : m_paths(paths), m_codec(codec), m_steps(std::move(steps))
{}

void LibraryLoad::run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status)
{
    status.programFunctional = true;

    QStringList numberItems, nameItems;
    // The lists get the rows decrypted so far, also when a row stops the load.
    const auto fillLists = qScopeGuard([&] {
        numbers.setItems(numberItems);
        names.setItems(nameItems);
    });
    const GridUpdate update(library);
    library.clearRows();

    const QString file = ProgramFiles::libraryFile();
    GridTextFormat::FieldCheck shape;
    try {
        // Settled before the existence check, so a library left mid-commit is completed or removed
        // before it is looked for or read.
        StagedFolder::finishUnfinished(m_paths.resolve(ProgramFiles::dataFolder()), m_steps);
        if (!m_paths.exists(file)) {
            status.fail(MissingLibrary);
            return;
        }
        shape = GridTextFormat::load(m_paths.resolve(file), library, ProgramRecord::FieldCount,
                                     FileBytes::Library);
    } catch (const EFileError&) {
        // A failed read empties whatever part of the grid was loaded and records error 1041 before
        // the file error propagates.
        library.clearRows();
        status.fail(MissingLibrary);
        throw;
    }
    const QString path = m_paths.resolve(file);

    m_codec.GenerateKey();
    // For example, a file of 10 rows whose index 6 has the wrong field count gives rows = 6, so
    // rows 0 to 5 are decrypted and listed before the format error.
    const int rows = shape.ok() ? library.rowCount() : shape.row;
    numberItems.reserve(rows);
    nameItems.reserve(rows);
    QHash<QString, int> rowOf;
    for (int r = 0; r < rows; ++r) {
        for (const int field : EncryptedFields::Record) {
            try {
                library.setCell(field, r,
                                CellErrors::decrypt(m_codec, library.cell(field, r), r,
                                                    library.column(field).header, path,
                                                    QString::fromLatin1(Suspect)));
            } catch (...) {
                // Cutting back to the rows before r means row r's partly decrypted fields are
                // never left in the grid.
                keepRows(library, r);
                throw;
            }
        }
        const QString why = implausible(library, r, rowOf);
        if (!why.isEmpty()) {
            // The rejected row is removed as well, keeping the grid equal to the lists.
            keepRows(library, r);
            throw ELibraryError((why + where(r, path) + QString::fromLatin1(Suspect)).toStdString());
        }
        // Appended only after the row passed every check, so list item i is grid row i.
        numberItems.append(library.cell(ProgramRecord::No, r));
        nameItems.append(library.cell(ProgramRecord::Name, r));
    }
    if (!shape.ok()) {
        // Rows after the bad-shaped row were loaded but never decrypted; they are dropped before
        // the format error is raised.
        keepRows(library, rows);
        throw ELibraryError(QStringLiteral("Invalid file format%1: %2 fields instead of %3")
                                .arg(where(shape.row, path))
                                .arg(shape.fields)
                                .arg(ProgramRecord::FieldCount)
                                .toStdString());
    }
}

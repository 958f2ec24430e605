/*
 * Loads one program's encrypted step file into a grid and decrypts its first fields in place, one
 * cell at a time, with a freshly generated codec key.
 */
#include "library/ProgramSteps.h"

#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/CellErrors.h"
#include "library/EncryptedFields.h"
#include "library/GridUpdate.h"
#include "library/ProgramFiles.h"
#include "platform/DataPaths.h"

namespace ProgramSteps {

void loadDecrypted(const DataPaths& paths, CellCodec& codec, const QString& number, int row, GridModel& steps)
{
    // Held for the whole function, so all of the grid's changes fall within one bulk update,
    // including a throw part way through.
    const GridUpdate update(steps);
    QString file;
    try {
        file = ProgramFiles::stepFile(number, row);
    } catch (...) {
        // Clears the grid before rethrowing, so rows from an earlier load do not stay behind when
        // the number is rejected.
        steps.clearRows();
        throw;
    }
    const QString path = paths.resolve(file);
    GridTextFormat::load(path, steps, 0, FileBytes::Steps);
    // The key is generated once before the loop, and every cell of this file is decrypted with it.
    codec.GenerateKey();
    for (int r = 0; r < steps.rowCount(); ++r)
        for (int c = 0; c < EncryptedFields::StepCount; ++c)
            steps.setCell(c, r,
                          CellErrors::decrypt(codec, steps.cell(c, r), r, steps.column(c).header, path));
}

} // namespace ProgramSteps

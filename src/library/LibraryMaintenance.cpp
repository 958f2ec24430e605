#include "library/LibraryMaintenance.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "controls/Numbers.h"
#include "library/CellCodec.h"
#include "library/EncryptedFields.h"
#include "library/GridUpdate.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "library/StagedFolder.h"
#include "platform/DataPaths.h"

LibraryMaintenance::LibraryMaintenance(const DataPaths& paths, CellCodec& codec)
    : m_paths(paths), m_codec(codec)
{}

void LibraryMaintenance::run(GridModel& library, GridModel& steps)
{
    const QString source = ProgramFiles::sourceLibraryFile();
    if (m_paths.exists(source))
        GridTextFormat::load(m_paths.resolve(source), library);

    m_codec.GenerateKey();
    StagedFolder staged(m_paths.resolve(ProgramFiles::dataFolder()));
    const GridUpdate update(library);

    for (int r = 0; r < library.rowCount(); ++r) {
        const QString number = library.cell(ProgramRecord::No, r);
        const QString stepFile = ProgramFiles::stepFileName(number, r);
        {
            const GridUpdate stepUpdate(steps);
            GridTextFormat::load(m_paths.resolve(ProgramFiles::sourceStepFile(number, r)), steps);
        }
        double minutes = 0;
        for (int s = 0; s < steps.rowCount(); ++s)
            minutes += Numbers::toDoubleOrThrow(steps.cell(FrequencyStep::Time, s));
        library.setCell(ProgramRecord::Freqs, r, QString::number(steps.rowCount()));
        library.setCell(ProgramRecord::Time, r, Numbers::fixed(minutes, 1));

        {
            const GridUpdate stepUpdate(steps);
            for (int s = 0; s < steps.rowCount(); ++s)
                for (int c = 0; c < EncryptedFields::StepCount; ++c)
                    steps.setCell(c, s, m_codec.EncryptCell(steps.cell(c, s)));
        }
        staged.write(stepFile, GridTextFormat::serialize(steps));
    }

    for (int r = 0; r < library.rowCount(); ++r)
        for (const int field : EncryptedFields::Record)
            library.setCell(field, r, m_codec.EncryptCell(library.cell(field, r)));
    staged.write(ProgramFiles::libraryFileName(), GridTextFormat::serialize(library));
    staged.commit();
}

#include "library/LibraryLoad.h"

#include "controls/ComboBoxModel.h"
#include "controls/GridTextFormat.h"
#include "library/CellCodec.h"
#include "library/EncryptedFields.h"
#include "library/GridUpdate.h"
#include "library/ProgramFiles.h"
#include "library/ProgramRecord.h"
#include "platform/DataPaths.h"

#include <QScopeGuard>

LibraryLoad::LibraryLoad(const DataPaths& paths, CellCodec& codec) : m_paths(paths), m_codec(codec)
{}

void LibraryLoad::run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status)
{
    status.programFunctional = true;

    QStringList numberItems, nameItems;
    // The lists get the rows decrypted so far, also when a cell stops the load.
    const auto fillLists = qScopeGuard([&] {
        numbers.setItems(numberItems);
        names.setItems(nameItems);
    });
    const GridUpdate update(library);

    const QString file = ProgramFiles::libraryFile();
    if (m_paths.exists(file)) {
        GridTextFormat::load(m_paths.resolve(file), library);
    } else {
        library.clearRows();
        status.fail(MissingLibrary);
    }

    m_codec.GenerateKey();
    const int rows = library.rowCount();
    numberItems.reserve(rows);
    nameItems.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        for (const int field : EncryptedFields::Record)
            library.setCell(field, r, m_codec.DecryptCell(library.cell(field, r)));
        numberItems.append(library.cell(ProgramRecord::No, r));
        nameItems.append(library.cell(ProgramRecord::Name, r));
    }
}

/*
 * Reads the library file's rows unchanged into the library grid, then fills the number and name
 * lists from each row's number and name cells, in row order.
 */
#include "app/PlainLibraryLoad.h"

#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "library/ProgramRecord.h"
#include "library/StartupStatus.h"

void PlainLibraryLoad::run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status)
{
    // The status is set to functional first, so only a missing file changes it, by failing with
    // 1041 and leaving every list untouched.
    status.programFunctional = true;
    const QString path = u"ZVDat\\AAZV5q.zvp"_qs;
    if (!m_paths.exists(path)) {
        status.fail(1041);
        return;
    }
    GridTextFormat::load(m_paths.resolve(path), library);
    QStringList numberList;
    QStringList nameList;
    for (int row = 0; row < library.rowCount(); ++row) {
        numberList.append(library.cell(ProgramRecord::No, row));
        nameList.append(library.cell(ProgramRecord::Name, row));
    }
    // Both lists are built in full before being set, one entry per grid row.
    numbers.setItems(numberList);
    names.setItems(nameList);
}

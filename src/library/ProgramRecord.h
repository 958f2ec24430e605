#pragma once

#include "controls/GridModel.h"

#include <QStringList>

#include <vector>

// The 66 fields of one program of the library, the row layout of the library file and
// of the library grid. Pure data; any thread.
namespace ProgramRecord {

enum Field : int {
    RowNumber = 0,
    No = 1,
    Name = 2,
    Description = 3,
    FirstAssociation = 4, // 60 flags, fields 4 .. 63
    Time = 64,
    Freqs = 65,
    FieldCount = 66
};
constexpr int AssociationCount = 60;

// The association headers, in column order (fields 4 to 63).
const QStringList& associationHeaders();

// The library grid's columns: "#" (hidden row number), "No", "Name", "Description", the 60
// hidden association check boxes, "Time", "Freqs".
std::vector<GridColumn> columns();

} // namespace ProgramRecord

#pragma once

#include <QString>

class CellCodec;
class DataPaths;
class GridModel;

// One program's step file, "ZVDat\Zv" + No + ".zvd": the step rows with their fields 0 to 8
// encrypted and the check-box fields "Mod" and "Sine" plain. UI thread.
namespace ProgramSteps {

// Loads the step file of the program numbered `number` (the "No" text of library row
// `row`) into steps (columns FrequencyStep::listColumns()) and decrypts its fields 0 to 8.
// A number that is not five digits (ELibraryError) or a missing file (EFileError) leaves
// the grid empty; a cell that does not decrypt stops there with the codec's exception, its
// text naming the file, the row and the column, the rows before it decrypted.
void loadDecrypted(const DataPaths& paths, CellCodec& codec, const QString& number, int row,
                   GridModel& steps);

} // namespace ProgramSteps

#pragma once

#include "controls/GridModel.h"

#include <vector>

// Column layouts of the tables the form loads at start-up. Pure data; any thread.
namespace StartupTables {

// The questionnaire: "#", "Question:", five pairs of answer text and tick box, "Score".
std::vector<GridColumn> questionnaireColumns();
// The answer points: the questionnaire's layout with the points as text in the tick columns.
std::vector<GridColumn> pointsColumns();
// The frequency reference list: "Frequency:", "Application of Frequency:".
std::vector<GridColumn> referenceColumns();
// An imprinting condition list: "Condition", "Frequency".
std::vector<GridColumn> imprintingColumns();

} // namespace StartupTables

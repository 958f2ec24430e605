#pragma once

#include <vector>

class GridModel;

// The order of a grid's rows sorted by the text of one column, letter case ignored;
// rows with equal texts keep their order. The result is what GridModel::reorderRows
// takes. Any thread that owns the grid.
std::vector<int> gridRowOrder(const GridModel& grid, int column, bool descending);

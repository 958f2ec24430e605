#pragma once

#include <vector>

class GridModel;

// The order of a grid's rows sorted by the text of one column, letter case ignored, or
// with numbers set by the numbers the texts hold ("." decimals; a text that is no number
// after every number, either way round); rows with equal keys keep their order. The
// result is what GridModel::reorderRows takes. Any thread that owns the grid.
std::vector<int> gridRowOrder(const GridModel& grid, int column, bool descending, bool numbers = false);

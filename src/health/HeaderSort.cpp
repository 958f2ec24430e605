/*
 * Tracks the sorted column and its direction, and reorders the grid's rows on each valid header
 * click.
 */
#include "health/HeaderSort.h"

#include "controls/GridModel.h"
#include "controls/GridRowOrder.h"

#include <vector>

HeaderSort::HeaderSort(GridModel& grid, int sortedColumn) : m_grid(grid), m_column(sortedColumn)
{}

void HeaderSort::headerClick(int col)
{
    if (col < 0 || col >= m_grid.columnCount())
        return;
    // A new column starts ascending; the same column flips direction.
    m_ascending = col == m_column ? !m_ascending : true;
    m_column = col;

    const std::vector<int> order = gridRowOrder(m_grid, col, !m_ascending);
    m_grid.reorderRows(order);
}

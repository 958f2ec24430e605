#include "health/HeaderSort.h"

#include "controls/GridModel.h"

#include <algorithm>
#include <numeric>
#include <vector>

HeaderSort::HeaderSort(GridModel& grid, int sortedColumn) : m_grid(grid), m_column(sortedColumn)
{}

void HeaderSort::headerClick(int col)
{
    if (col < 0 || col >= m_grid.columnCount())
        return;
    m_ascending = col == m_column ? !m_ascending : true;
    m_column = col;

    const int rows = m_grid.rowCount();
    std::vector<QString> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys[static_cast<size_t>(r)] = m_grid.cell(col, r);
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const bool ascending = m_ascending;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)], Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    m_grid.reorderRows(order);
}

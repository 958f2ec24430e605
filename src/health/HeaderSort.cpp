#include "health/HeaderSort.h"

#include "controls/GridModel.h"
#include "library/GridUpdate.h"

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
    std::vector<QStringList> cells;
    cells.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        cells.push_back(m_grid.rowCells(r));
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(cells[static_cast<size_t>(a)].at(col),
                                       cells[static_cast<size_t>(b)].at(col), Qt::CaseInsensitive);
        return m_ascending ? c < 0 : c > 0;
    });

    const int selected = m_grid.selectedRow();
    int newSelected = -1;
    {
        const GridUpdate update(m_grid);
        m_grid.clearRows();
        for (int i = 0; i < rows; ++i) {
            const int from = order[static_cast<size_t>(i)];
            m_grid.addRow(cells[static_cast<size_t>(from)]);
            if (from == selected)
                newSelected = i;
        }
    }
    m_grid.setSelectedRow(newSelected);
}

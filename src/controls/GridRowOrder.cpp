#include "controls/GridRowOrder.h"

#include "controls/GridModel.h"

#include <algorithm>
#include <numeric>

std::vector<int> gridRowOrder(const GridModel& grid, int column, bool descending)
{
    const int rows = grid.rowCount();
    std::vector<QString> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys[static_cast<size_t>(r)] = grid.cell(column, r);
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

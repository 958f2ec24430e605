/*
 * Builds a permutation of row indices for GridModel::reorderRows by stable-sorting keys read once
 * per row from one column. Keys are either numbers parsed from the trimmed text or the raw texts
 * compared without regard to letter case.
 */
#include "controls/GridRowOrder.h"

#include "controls/GridModel.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <numeric>
#include <optional>

std::vector<int> gridRowOrder(const GridModel& grid, int column, bool descending, bool numbers)
{
    const int rows = grid.rowCount();
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    if (numbers) {
        std::vector<std::optional<double>> keys(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            keys[static_cast<size_t>(r)] = Numbers::toDouble(grid.cell(column, r).trimmed());
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::optional<double>& x = keys[static_cast<size_t>(a)];
            const std::optional<double>& y = keys[static_cast<size_t>(b)];
            // This branch ignores descending, so rows without a number go last in both directions.
            // Two such rows compare equal and keep their relative order.
            if (!x || !y)
                return x && !y; // no number last
            return descending ? *x > *y : *x < *y;
        });
        return order;
    }
    std::vector<QString> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys[static_cast<size_t>(r)] = grid.cell(column, r);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

#pragma once

class GridModel;

// Sorting a grid by a click on a column header: the rows are ordered by the column's
// text, ascending, and a further click on the same header reverses the order. The
// selected row stays selected where it moves to. UI thread only.
class HeaderSort {
public:
    // sortedColumn: the column the rows count as sorted by ascending from the start
    // (its first click sorts descending); -1 for none.
    explicit HeaderSort(GridModel& grid, int sortedColumn = -1);

    void headerClick(int col);

    int column() const { return m_column; }
    bool ascending() const { return m_ascending; }

private:
    GridModel& m_grid;
    int m_column;
    bool m_ascending = true;
};

#pragma once

#include <QTableView>

class GridModel;
class GridTableModel;

// A grid on screen: hidden columns hidden, only the rows whose visible flag is on shown,
// the selected row selected both ways. A completed click and a double-click on a cell go
// to the grid model (click(), doubleClick()), after the row has been selected; a click on
// a column header goes to clickHeader(); the grid's scrollTo() brings its row to the top.
// UI thread only.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridModel* grid, QWidget* parent = nullptr);

    GridModel* grid() const { return m_grid; }

private:
    void applyLayout();
    void showSelection(int row);
    void scrollToRow(int row);
    int firstShownColumn() const;

    GridModel* m_grid;
    GridTableModel* m_table;
    bool m_resetting = false; // between a reset's start and its layout: the view's row is no choice
};

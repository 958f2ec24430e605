#pragma once

#include <QAbstractTableModel>

#include <vector>

class GridModel;

// A GridModel as a Qt item model: cell texts, check-box columns as check states, cell
// colours as backgrounds, the column headers. Only the grid's visible rows are rows here
// (a filter that hides most of a large grid then costs the view nothing); modelRow() and
// viewRow() translate. It follows every change of the grid. A tick of a check box by the
// user goes to the grid as a cell click (its page decides). UI thread only.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel* grid, QObject* parent = nullptr);

    GridModel* grid() const { return m_grid; }

    // The grid row shown as row viewRow, and the row a grid row is shown as (-1: hidden).
    int modelRow(int viewRow) const;
    int viewRow(int modelRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rebuild();

    GridModel* m_grid;
    std::vector<int> m_shown;   // view row -> grid row
    std::vector<int> m_viewRow; // grid row -> view row, -1 when hidden
};

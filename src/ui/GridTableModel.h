#pragma once

#include <QAbstractTableModel>

class GridModel;

// A GridModel as a Qt item model: cell texts, check-box columns as check states, cell
// colours as backgrounds, the column headers. It follows every change of the grid. A tick
// of a check box by the user goes to the grid as a cell click (its page decides). UI
// thread only.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel* grid, QObject* parent = nullptr);

    GridModel* grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridModel* m_grid;
};

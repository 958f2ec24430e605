#include "ui/GridTableModel.h"

#include "controls/GridModel.h"
#include "ui/Bindings.h"

#include <QColor>

GridTableModel::GridTableModel(GridModel* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid)
{
    auto resetAll = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(grid, &GridModel::reset, this, resetAll);
    connect(grid, &GridModel::rowsChanged, this, resetAll);
    connect(grid, &GridModel::cellChanged, this, [this](int col, int row) {
        const QModelIndex at = index(row, col);
        Q_EMIT dataChanged(at, at);
    });
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->rowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->columnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row();
    const bool checkColumn = m_grid->column(col).kind == ColumnKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        return checkColumn ? QVariant() : QVariant(m_grid->cell(col, row));
    case Qt::CheckStateRole:
        if (checkColumn)
            return m_grid->checked(col, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        const QColor c = Bindings::toQColor(m_grid->cellColour(col, row), nullptr);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_grid->columnCount() ? QVariant(m_grid->column(section).header)
                                                           : QVariant();
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

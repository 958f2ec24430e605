/*
 * Presents a GridModel to Qt views through two index maps built by rebuild. m_shown lists, in
 * order, the grid rows whose visible flag is on, and m_viewRow maps each grid row back to its view
 * row or -1. A reset or row change of the grid rebuilds both inside a model reset. A single cell
 * change becomes one dataChanged, or nothing when its row is hidden. data and headerData reach the
 * grid through these maps.
 */
#include "ui/GridTableModel.h"

#include "controls/GridModel.h"
#include "ui/Bindings.h"

#include <QColor>

GridTableModel::GridTableModel(GridModel* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid)
{
    // A full reset is needed because a change of visibility can add or drop any number of rows at
    // any position.
    auto resetAll = [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    };
    connect(grid, &GridModel::reset, this, resetAll);
    connect(grid, &GridModel::rowsChanged, this, resetAll);
    // The grid gives column first, then row.
    connect(grid, &GridModel::cellChanged, this, [this](int col, int row) {
        const int shown = viewRow(row);
        if (shown < 0)
            return;
        const QModelIndex at = index(shown, col);
        Q_EMIT dataChanged(at, at);
    });
    // Built once here, so the model has rows before the grid's first signal.
    rebuild();
}

void GridTableModel::rebuild()
{
    const int rows = m_grid->rowCount();
    m_shown.clear();
    m_shown.reserve(static_cast<size_t>(rows));
    // Four grid rows with row 1 hidden give m_shown {0, 2, 3} and m_viewRow {0, -1, 1, 2}.
    m_viewRow.assign(static_cast<size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        if (!m_grid->rowVisible(r))
            continue;
        m_viewRow[static_cast<size_t>(r)] = static_cast<int>(m_shown.size());
        m_shown.push_back(r);
    }
}

int GridTableModel::modelRow(int viewRow) const
{
    // An index out of range gives -1, which callers treat as no row.
    return viewRow >= 0 && viewRow < static_cast<int>(m_shown.size()) ? m_shown[static_cast<size_t>(viewRow)]
                                                                      : -1;
}

int GridTableModel::viewRow(int modelRow) const
{
    return modelRow >= 0 && modelRow < static_cast<int>(m_viewRow.size())
               ? m_viewRow[static_cast<size_t>(modelRow)]
               : -1;
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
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
    const int row = modelRow(index.row());
    if (row < 0)
        return {};
    // A check-box column gives no text, only a check state.
    const bool checkColumn = m_grid->column(col).kind == ColumnKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        return checkColumn ? QVariant() : QVariant(m_grid->cell(col, row));
    case Qt::CheckStateRole:
        if (checkColumn)
            return m_grid->checked(col, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        // An invalid colour returns no value, so the view keeps its own background.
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
        return modelRow(section) + 1;
    return section >= 0 && section < m_grid->columnCount() ? QVariant(m_grid->column(section).header)
                                                           : QVariant();
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are enabled and selectable but not editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

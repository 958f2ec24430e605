#include "ui/GridView.h"

#include "controls/GridModel.h"
#include "ui/Bindings.h"
#include "ui/GridTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>

GridView::GridView(GridModel* grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_table(new GridTableModel(grid, this))
{
    setModel(m_table);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    Bindings::control(this, grid);

    connect(m_table, &QAbstractItemModel::modelReset, this, &GridView::applyLayout);
    connect(grid, &GridModel::selectionChanged, this, &GridView::showSelection);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                m_grid->setSelectedRow(current.isValid() ? current.row() : -1);
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        m_grid->setSelectedRow(at.row());
        m_grid->click(at.column(), at.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        m_grid->setSelectedRow(at.row());
        m_grid->doubleClick(at.column(), at.row());
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, grid, &GridModel::clickHeader);
    connect(grid, &GridModel::scrollRequested, this, [this](int row) {
        if (row >= 0)
            scrollTo(m_table->index(row, 0), QAbstractItemView::PositionAtTop);
    });
    applyLayout();
}

void GridView::applyLayout()
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        setColumnHidden(c, !m_grid->column(c).visible);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        setRowHidden(r, !m_grid->rowVisible(r));
    showSelection(m_grid->selectedRow());
}

void GridView::showSelection(int row)
{
    const int shown = currentIndex().isValid() ? currentIndex().row() : -1;
    if (row == shown)
        return;
    if (row < 0) {
        clearSelection();
        return;
    }
    int col = 0;
    while (col < m_grid->columnCount() && isColumnHidden(col))
        ++col;
    setCurrentIndex(m_table->index(row, col));
    scrollTo(m_table->index(row, col));
}

/*
 * Shows a GridModel in a table view over a GridTableModel and keeps the selected row in step both
 * ways. The view's current row goes to the grid's selected row, and the grid's selectionChanged
 * moves the view's current index. After each model reset, applyLayout reapplies the hidden columns
 * and the grid's selection. m_resetting keeps the row changes made during a reset from being
 * written back to the grid. Clicks, double-clicks and header clicks go to the grid with grid row
 * numbers.
 */
#include "ui/GridView.h"

#include "controls/GridModel.h"
#include "ui/Bindings.h"
#include "ui/GridTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>

GridView::GridView(GridModel* grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_table(new GridTableModel(grid, this))
{
    setModel(m_table);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setTabKeyNavigation(false); // Tab leaves the grid; the arrows move within it
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    Bindings::control(this, grid);

    connect(m_table, &QAbstractItemModel::modelReset, this, &GridView::applyLayout);
    connect(grid, &GridModel::selectionChanged, this, &GridView::showSelection);
    connect(grid, &GridModel::scrollRequested, this, &GridView::scrollToRow);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // During a reset the view drops its current row; without this guard the grid would
                // lose its selection.
                if (!m_resetting)
                    m_grid->setSelectedRow(current.isValid() ? m_table->modelRow(current.row()) : -1);
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        // View rows are translated to grid rows before they reach the grid.
        const int row = m_table->modelRow(at.row());
        m_grid->setSelectedRow(row);
        m_grid->click(at.column(), row);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        const int row = m_table->modelRow(at.row());
        m_grid->setSelectedRow(row);
        m_grid->doubleClick(at.column(), row);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, grid, &GridModel::clickHeader);
    // m_resetting is set here, before the reset, and cleared by applyLayout after it, which runs
    // on modelReset.
    connect(m_table, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    applyLayout();
}

void GridView::applyLayout()
{
    m_resetting = false;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        setColumnHidden(c, !m_grid->column(c).visible);
    showSelection(m_grid->selectedRow());
}

int GridView::firstShownColumn() const
{
    int col = 0;
    // With columns 0 and 1 hidden this returns 2; with every column hidden it returns columnCount.
    while (col < m_grid->columnCount() && isColumnHidden(col))
        ++col;
    return col;
}

void GridView::showSelection(int row)
{
    const int wanted = m_table->viewRow(row);
    const int shown = currentIndex().isValid() ? currentIndex().row() : -1;
    // Nothing to do when the view already shows the wanted row, or when neither side has a row.
    if (wanted == shown && (wanted >= 0 || shown < 0))
        return;
    if (wanted < 0) {
        // Blocking the selection model keeps currentRowChanged from sending -1 to the grid.
        const QSignalBlocker quiet(selectionModel()); // a hidden row stays the grid's selection
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    // The current index goes in the first shown column, so it lands on a visible cell.
    const QModelIndex at = m_table->index(wanted, firstShownColumn());
    setCurrentIndex(at);
    scrollTo(at);
}

void GridView::scrollToRow(int row)
{
    // A hidden row: the next row shown after it, else the last one shown.
    int shown = -1;
    // With rows 3 and 4 hidden, a request for row 3 takes row 5's view row. With nothing shown
    // after it, the last shown row is used, and an empty table does not scroll.
    for (int r = std::max(row, 0); r < m_grid->rowCount() && shown < 0; ++r)
        shown = m_table->viewRow(r);
    if (shown < 0)
        shown = m_table->rowCount() - 1;
    if (shown >= 0)
        scrollTo(m_table->index(shown, firstShownColumn()), QAbstractItemView::PositionAtTop);
}

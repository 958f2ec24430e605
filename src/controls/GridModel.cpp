/*
 * Holds the columns and rows of a text grid. Each row keeps one text per column, a lazily sized
 * colour list and a visible flag. Mutators emit cellChanged, rowsChanged or reset only while no
 * update is open, and the outermost endUpdate emits a single reset. Selection and scroll signals
 * are not held back by an open update. The selection is kept within the rows after every change to
 * their number.
 */
#include "controls/GridModel.h"

#include <algorithm>

GridModel::GridModel(QString name, std::vector<GridColumn> columns, QObject* parent)
    : ControlModel(std::move(name), parent), m_columns(std::move(columns))
{}

void GridModel::setColumnVisible(int col, bool on)
{
    // An out-of-range column or an unchanged flag does nothing; a real change redraws the whole
    // grid through reset.
    if (col < 0 || col >= columnCount() || m_columns[static_cast<size_t>(col)].visible == on)
        return;
    m_columns[static_cast<size_t>(col)].visible = on;
    if (!updating())
        Q_EMIT reset();
}

bool GridModel::valid(int col, int row) const
{
    return col >= 0 && col < columnCount() && row >= 0 && row < rowCount();
}

// Check-box cells start as "False", so a fresh row reads as unchecked and saves as "False" rather
// than as empty text.
GridModel::Row GridModel::makeRow() const
{
    Row r;
    r.cells.resize(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].kind == ColumnKind::CheckBox)
            r.cells[c] = checkText(false);
    return r;
}

// After a delete or clear the selection could point past the end. For example, with 5 rows and row
// 4 selected, deleting row 4 moves the selection to 3; with no rows left it becomes -1.
void GridModel::notifyRows()
{
    if (m_selected >= rowCount())
        setSelectedRow(rowCount() - 1);
    if (!updating())
        Q_EMIT rowsChanged();
}

int GridModel::addRow()
{
    m_rows.push_back(makeRow());
    notifyRows();
    return rowCount() - 1;
}

int GridModel::addRow(const QStringList& cells)
{
    Row r = makeRow();
    // Texts beyond the column count are dropped, and missing ones keep makeRow's defaults;
    // row-number columns skip their text because cell() computes it.
    const int n = std::min(static_cast<int>(cells.size()), columnCount());
    for (int c = 0; c < n; ++c)
        if (m_columns[static_cast<size_t>(c)].kind != ColumnKind::RowNumber)
            r.cells[static_cast<size_t>(c)] = cells.at(c);
    m_rows.push_back(std::move(r));
    notifyRows();
    return rowCount() - 1;
}

void GridModel::insertRow(int row)
{
    // A row equal to rowCount() appends.
    if (row < 0 || row > rowCount())
        return;
    m_rows.insert(m_rows.begin() + row, makeRow());
    notifyRows();
}

void GridModel::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    notifyRows();
}

void GridModel::clearRows()
{
    decltype(m_rows)().swap(m_rows); // the memory of a large grid goes with its rows
    notifyRows();
}

bool GridModel::reorderRows(const std::vector<int>& order)
{
    // Everything is checked before any row moves, so a bad order leaves the grid untouched. With
    // equal sizes and no repeat, every row appears exactly once.
    if (order.size() != m_rows.size())
        return false;
    std::vector<char> seen(m_rows.size(), 0);
    for (const int r : order) {
        if (r < 0 || r >= rowCount() || seen[static_cast<size_t>(r)])
            return false;
        seen[static_cast<size_t>(r)] = 1;
    }
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    int selected = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        rows.push_back(std::move(m_rows[static_cast<size_t>(order[i])]));
        // With order {2,0,1} and old row 0 selected, the selection moves to index 1.
        if (order[i] == m_selected)
            selected = static_cast<int>(i);
    }
    m_rows = std::move(rows);
    if (!updating())
        Q_EMIT reset();
    if (selected != m_selected) {
        m_selected = selected;
        Q_EMIT selectionChanged(selected);
    }
    return true;
}

QString GridModel::cell(int col, int row) const
{
    if (!valid(col, row))
        return {};
    // Computed from the position, so row numbers stay right after an insert, delete or reorder.
    if (m_columns[static_cast<size_t>(col)].kind == ColumnKind::RowNumber)
        return QString::number(row + 1);
    return m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

void GridModel::setCell(int col, int row, const QString& text)
{
    if (!valid(col, row) || m_columns[static_cast<size_t>(col)].kind == ColumnKind::RowNumber)
        return;
    QString& target = m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
    if (target == text)
        return;
    target = text;
    if (!updating())
        Q_EMIT cellChanged(col, row);
}

bool GridModel::checked(int col, int row) const
{
    // Any column's text is read by the loading rule, so a text column holding "1" reads as
    // checked.
    return isCheckedText(cell(col, row));
}

void GridModel::setChecked(int col, int row, bool on)
{
    setCell(col, row, checkText(on));
}

QStringList GridModel::rowCells(int row) const
{
    QStringList out;
    if (row < 0 || row >= rowCount())
        return out;
    out.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        out.append(cell(c, row));
    return out;
}

Colour GridModel::cellColour(int col, int row) const
{
    if (!valid(col, row))
        return {};
    const auto& colours = m_rows[static_cast<size_t>(row)].colours;
    // An empty colour list means no colour was ever set on this row.
    return colours.empty() ? Colour{} : colours[static_cast<size_t>(col)];
}

void GridModel::setCellColour(int col, int row, Colour colour)
{
    if (!valid(col, row))
        return;
    auto& colours = m_rows[static_cast<size_t>(row)].colours;
    if (colours.empty()) {
        // Setting the default colour on an uncoloured row allocates nothing.
        if (colour == Colour{})
            return;
        colours.resize(m_columns.size());
    }
    if (colours[static_cast<size_t>(col)] == colour)
        return;
    colours[static_cast<size_t>(col)] = colour;
    if (!updating())
        Q_EMIT cellChanged(col, row);
}

bool GridModel::rowVisible(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[static_cast<size_t>(row)].visible;
}

void GridModel::setRowVisible(int row, bool on)
{
    if (row < 0 || row >= rowCount() || m_rows[static_cast<size_t>(row)].visible == on)
        return;
    m_rows[static_cast<size_t>(row)].visible = on;
    if (!updating())
        Q_EMIT rowsChanged();
}

void GridModel::setSelectedRow(int row)
{
    // On a 3-row grid, 10 selects row 2, and any negative value gives -1.
    row = std::clamp(row, -1, rowCount() - 1);
    if (row == m_selected)
        return;
    m_selected = row;
    Q_EMIT selectionChanged(row);
}

void GridModel::click(int col, int row)
{
    if (enabled() && valid(col, row))
        Q_EMIT clicked(col, row);
}

void GridModel::doubleClick(int col, int row)
{
    if (enabled() && valid(col, row))
        Q_EMIT doubleClicked(col, row);
}

void GridModel::scrollTo(int row)
{
    // Emits even when the row is unchanged, so a repeated request scrolls again.
    m_scrollRow = std::clamp(row, -1, rowCount() - 1);
    Q_EMIT scrollRequested(m_scrollRow);
}

void GridModel::clickHeader(int col)
{
    if (enabled() && col >= 0 && col < columnCount())
        Q_EMIT headerClicked(col);
}

void GridModel::beginUpdate()
{
    ++m_updateDepth;
}

void GridModel::endUpdate()
{
    // An unmatched endUpdate is ignored; nested pairs emit reset only when the outermost one ends.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        Q_EMIT reset();
}

QString GridModel::checkText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

bool GridModel::isCheckedText(QStringView text)
{
    // "True" from checkText passes through the case-insensitive compare, so written check cells
    // read back as checked.
    return text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0;
}

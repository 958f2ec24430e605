#pragma once

#include "controls/Colour.h"
#include "controls/ControlModel.h"

#include <QString>
#include <QStringList>

#include <vector>

enum class ColumnKind { Text, CheckBox, RowNumber };

struct GridColumn {
    QString header;
    ColumnKind kind = ColumnKind::Text;
    bool visible = true;
};

// A grid of text cells: the working data of the form (queues, the library, lists).
// UI thread only.
//
// Cells are text. A check-box column holds "True" or "False"; a row-number column shows
// the row's number counted from 1 and keeps nothing. A position outside the grid reads as
// empty text and ignores a write. Each row also has a visible flag (filters hide rows),
// and each cell an optional colour.
//
// Between beginUpdate() and endUpdate() no signal fires; endUpdate() then emits reset().
class GridModel : public ControlModel {
    Q_OBJECT
public:
    GridModel(QString name, std::vector<GridColumn> columns, QObject* parent = nullptr);

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const GridColumn& column(int col) const { return m_columns.at(static_cast<size_t>(col)); }
    void setColumnVisible(int col, bool on);
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    // Appends an empty row (check boxes unchecked) and returns its index.
    int addRow();
    // Appends a row with the given texts from column 0 on; surplus texts are dropped.
    int addRow(const QStringList& cells);
    void insertRow(int row);
    void deleteRow(int row);
    void clearRows();
    // Puts the rows in a new order: row i becomes the old row order[i]. order must hold
    // every row exactly once (otherwise nothing changes and false is returned). The
    // selection stays with its row. Emits reset().
    bool reorderRows(const std::vector<int>& order);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    bool checked(int col, int row) const;
    void setChecked(int col, int row, bool on);
    QStringList rowCells(int row) const;

    Colour cellColour(int col, int row) const;
    void setCellColour(int col, int row, Colour colour);

    bool rowVisible(int row) const;
    void setRowVisible(int row, bool on);

    // The selected row, -1 for none; clamped to the rows there are.
    int selectedRow() const { return m_selected; }
    void setSelectedRow(int row);

    // Asks the view to bring a row to the top of what it shows (-1: nothing asked yet).
    void scrollTo(int row);
    int scrollRow() const { return m_scrollRow; }

    // A completed click or a double-click of the user on a cell (the view calls these, as
    // does a test); they emit clicked()/doubleClicked() for a cell inside the grid while
    // the grid is enabled.
    void click(int col, int row);
    void doubleClick(int col, int row);
    // A click of the user on a column header; emits headerClicked() while enabled.
    void clickHeader(int col);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // "True"/"False" of a check-box cell, and the reading rule for loaded texts:
    // "1" or "true" in any letter case is checked, anything else unchecked.
    static QString checkText(bool on);
    static bool isCheckedText(QStringView text);

Q_SIGNALS:
    void cellChanged(int col, int row);
    void rowsChanged(); // rows added, deleted or cleared
    void reset();       // after a bulk update
    void selectionChanged(int row);
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void headerClicked(int col);
    void scrollRequested(int row);

private:
    struct Row {
        std::vector<QString> cells;
        std::vector<Colour> colours; // empty until a colour is set
        bool visible = true;
    };

    bool valid(int col, int row) const;
    Row makeRow() const;
    void notifyRows();

    std::vector<GridColumn> m_columns;
    std::vector<Row> m_rows;
    int m_selected = -1;
    int m_scrollRow = -1;
    int m_updateDepth = 0;
};

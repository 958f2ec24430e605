/*
 * Shows a parsed frequency list for confirmation before import: a summary line, a table of
 * accepted values, a table of refused lines, the list's rule and a waveform choice. Both tables
 * use ListTable, a read-only model that holds the Result and asks a cell function for each cell as
 * it is drawn, so no rows are built in advance. QtListPreview::confirm runs the dialog modally and
 * only on OK writes the chosen waveform back through its sine argument.
 */
#include "ui/ListPreviewDialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The rows of one part of the list, as columns of text.
class ListTable : public QAbstractTableModel {
public:
    using Cell = QString (*)(const FrequencyList::Result&, int row, int column);

    ListTable(const FrequencyList::Result& list, int rows, QStringList headers, Cell cell, QObject* parent)
        : QAbstractTableModel(parent), m_list(list), m_rows(rows), m_headers(std::move(headers)), m_cell(cell)
    {}

    // A valid parent means a child level, which this flat table does not have.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is given; every other role is empty.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_cell(m_list, index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        // value returns an empty string for a section past the headers.
        return m_headers.value(section);
    }

private:
    FrequencyList::Result m_list;
    // The cell functions index with operator[], so m_rows must not exceed the size of the vector
    // they read; the dialog passes values.size() or refused.size().
    int m_rows;
    QStringList m_headers;
    Cell m_cell;
};

QString valueCell(const FrequencyList::Result& list, int row, int column)
{
    // Column 0 is the line, 1 the frequency with two decimals (440 shows as "440.00"), any other
    // the minutes, marked "(time edit)" when the value is not timed.
    const FrequencyList::Value& v = list.values[static_cast<size_t>(row)];
    switch (column) {
    case 0:
        return QString::number(v.line);
    case 1:
        return QString::number(v.hz, 'f', 2);
    default:
        return v.timed ? QString::number(v.minutes) : QStringLiteral("%1 (time edit)").arg(v.minutes);
    }
}

QString refusedCell(const FrequencyList::Result& list, int row, int column)
{
    const FrequencyList::Refusal& r = list.refused[static_cast<size_t>(row)];
    switch (column) {
    case 0:
        return QString::number(r.line);
    case 1:
        return r.text;
    default:
        return r.reason;
    }
}

QTableView* tableOf(QAbstractTableModel* model, const QString& name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // The tables are read-only: nothing can be selected or edited.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

} // namespace

ListPreviewDialog::ListPreviewDialog(const QString& source, const FrequencyList::Result& list, bool sine,
                                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import List"));
    const int values = static_cast<int>(list.values.size());
    const int refused = static_cast<int>(list.refused.size());
    auto* layout = new QVBoxLayout(this);

    // Singular and plural forms: 1 value reads "1 frequency", 3 read "3 frequencies"; 1 refused
    // line reads "1 line", 0 reads "0 lines".
    auto* summary = new QLabel(QStringLiteral("%1: %2 frequenc%3 to add, %4 line%5 refused")
                                   .arg(source)
                                   .arg(values)
                                   .arg(values == 1 ? QStringLiteral("y") : QStringLiteral("ies"))
                                   .arg(refused)
                                   .arg(refused == 1 ? QString() : QStringLiteral("s")),
                               this);
    summary->setObjectName(QStringLiteral("summary"));
    layout->addWidget(summary);

    m_values = tableOf(new ListTable(list, values,
                                     {QStringLiteral("Line"), QStringLiteral("Frequency (Hz)"),
                                      QStringLiteral("Time (min)")},
                                     valueCell, this),
                       QStringLiteral("values"), this);
    // The values table gets three times the extra height the refused table gets.
    layout->addWidget(m_values, 3);
    layout->addWidget(new QLabel(QStringLiteral("Refused lines:"), this));
    m_refused =
        tableOf(new ListTable(list, refused,
                              {QStringLiteral("Line"), QStringLiteral("Text"), QStringLiteral("Reason")},
                              refusedCell, this),
                QStringLiteral("refused"), this);
    layout->addWidget(m_refused, 1);

    auto* help = new QLabel(FrequencyList::rule(), this);
    help->setObjectName(QStringLiteral("rule"));
    help->setWordWrap(true);
    layout->addWidget(help);

    auto* wave = new QGroupBox(QStringLiteral("Waveform"), this);
    auto* waveLayout = new QHBoxLayout(wave);
    m_sine = new QRadioButton(QStringLiteral("Sine"), wave);
    m_square = new QRadioButton(QStringLiteral("Square"), wave);
    (sine ? m_sine : m_square)->setChecked(true);
    waveLayout->addWidget(m_sine);
    waveLayout->addWidget(m_square);
    waveLayout->addStretch();
    layout->addWidget(wave);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // With no values there is nothing to import, so only Cancel is active.
    m_ok->setEnabled(values > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 520);
}

bool ListPreviewDialog::sine() const
{
    // Square is the other radio, so unchecked sine means square.
    return m_sine->isChecked();
}

bool QtListPreview::confirm(const QString& source, const FrequencyList::Result& list, bool& sine)
{
    ListPreviewDialog dialog(source, list, sine, m_parent);
    // Cancel or closing the dialog returns false and leaves sine as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sine = dialog.sine();
    return true;
}

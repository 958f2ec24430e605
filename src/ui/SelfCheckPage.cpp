/*
 * Builds the Self-Check page from the SelfCheck models. It stacks a wrapped note line, then a row
 * of captioned sex, age, weight and height edits with two score labels and a reset button, then
 * the questionnaire grid drawn through AnswerDelegate, then a bottom row of warning labels beside
 * the meter. Each widget is tied to its model through Bindings. The note text and the grid's
 * highlight colour are refreshed by lambdas on every changed signal of their models. Only the grid
 * and meter pointers are kept, for the accessors; the other widgets belong to the page through Qt
 * parenting.
 */
#include "ui/SelfCheckPage.h"

#include "health/SelfCheck.h"
#include "ui/Bindings.h"
#include "ui/GridView.h"
#include "ui/MeterView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Answer texts right-aligned; the Score column as a bar that is full at 20.
class AnswerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Right-aligns the even columns 2 to 10 and the Score column; every other column keeps the
    // alignment the base call set.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int col = index.column();
        if ((col >= 2 && col <= 10 && col % 2 == 0) || col == SelfCheck::ScoreColumn)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every column but Score is drawn entirely by the base delegate.
        if (index.column() != SelfCheck::ScoreColumn) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The Score cell is painted by hand, so its background role is filled here first; when
        // that role holds no value nothing is filled.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            p->fillRect(option.rect, background.value<QColor>());
        const QString text = index.data(Qt::DisplayRole).toString();
        const double value = text.toDouble();
        if (!text.isEmpty() && value > 0) {
            QRectF bar = QRectF(option.rect).adjusted(3, 4, -3, -4);
            bar.setWidth(bar.width() * std::min(value, 20.0) / 20.0);
            p->fillRect(bar, QColor(60, 110, 200));
        }
        // The text is drawn after the bar, so it sits on top of it, right-aligned with a small
        // inset.
        p->drawText(option.rect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
};

// A label in the widget's own font, made bold.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Creates a spin box and leaves its range, value and edits to the binding with the given model.
QSpinBox* spin(SpinEditModel& model, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    Bindings::spinEdit(box, &model);
    return box;
}

} // namespace

SelfCheckPage::SelfCheckPage(SelfCheck& page, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SelfCheckPage"));
    // The read-only note, wrapped onto a second line where the window is narrow.
    auto* note = new QLabel(this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    Bindings::control(note, &page.Memo1);
    // Copies Memo1's text into the label now and again on every changed signal of Memo1, so the
    // note follows the model.
    const auto showNote = [note, memo = &page.Memo1] { note->setText(memo->text()); };
    showNote();
    connect(&page.Memo1, &ControlModel::changed, note, showNote);

    auto* panel = new QHBoxLayout;
    panel->setSpacing(6);
    panel->addWidget(caption(QStringLiteral("GENDER:"), this));
    auto* sex = new QComboBox(this);
    Bindings::comboBox(sex, &page.NxComboBox1);
    panel->addWidget(sex);
    panel->addSpacing(10);
    panel->addWidget(caption(QStringLiteral("AGE:"), this));
    panel->addWidget(spin(page.NxSpinEdit1, this));
    panel->addSpacing(10);
    panel->addWidget(caption(QStringLiteral("WEIGHT-kg:"), this));
    panel->addWidget(spin(page.NxSpinEdit2, this));
    panel->addSpacing(10);
    panel->addWidget(caption(QStringLiteral("HEIGHT-cm:"), this));
    panel->addWidget(spin(page.NxSpinEdit3, this));
    panel->addSpacing(20);
    panel->addWidget(caption(QStringLiteral("SCORE:"), this));
    // Two bold labels for LabPos and LabNeg, each at least 40 px wide, bound to their models.
    for (LabelModel* model : {&page.LabPos, &page.LabNeg}) {
        auto* label = caption(QString(), this);
        label->setMinimumWidth(40);
        Bindings::label(label, model);
        panel->addWidget(label);
    }
    // The stretch pushes the reset button to the right end of the row.
    panel->addStretch(1);
    auto* reset = new QPushButton(this);
    reset->setMinimumWidth(90);
    Bindings::button(reset, &page.Button32);
    panel->addWidget(reset);

    m_grid = new GridView(&page.NextGrid3, this);
    m_grid->setItemDelegate(new AnswerDelegate(m_grid));
    // Widths for the first 13 columns. The loop stops at the smaller of the grid's column count
    // and 13, so a shorter grid never indexes past its columns and a longer one keeps default
    // widths after column 12.
    const int widths[] = {20, 250, 90, 20, 90, 20, 90, 20, 90, 20, 90, 20, 100};
    for (int c = 0; c < page.NextGrid3.columnCount() && c < 13; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    GridView* grid = m_grid;
    GridModel* model = &page.NextGrid3;
    // Uses the grid model's colour as the selection colour with white selected text. When the
    // colour converts to an invalid QColor the current palette is set back unchanged, so an
    // earlier highlight stays.
    auto highlight = [grid, model] {
        QPalette pal = grid->palette();
        const QColor c = Bindings::toQColor(model->colour(), grid);
        if (c.isValid()) {
            pal.setColor(QPalette::Highlight, c);
            pal.setColor(QPalette::HighlightedText, Qt::white);
        }
        grid->setPalette(pal);
    };
    highlight();
    // Reruns on every change of the grid model, so a new colour shows without rebuilding the page.
    connect(model, &ControlModel::changed, grid, highlight);

    auto* warnings = new QVBoxLayout;
    warnings->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Warnings:"), this);
    QFont underlined = heading->font();
    underlined.setUnderline(true);
    underlined.setBold(true);
    heading->setFont(underlined);
    warnings->addWidget(heading);
    // One bold label for each index from 0 to WarningCount - 1, bound to page.warn(i); the stretch
    // after them keeps the labels packed at the top.
    for (int i = 0; i < SelfCheck::WarningCount; ++i) {
        auto* line = caption(QString(), this);
        Bindings::label(line, &page.warn(i));
        warnings->addWidget(line);
    }
    warnings->addStretch(1);

    m_meter = new MeterView(&page.AbFlexHMeter1, this);
    m_meter->setMinimumSize(420, 70);
    m_meter->setAccessibleName(tr("Score"));

    // The warnings column takes the width the meter leaves (stretch 1), and the meter stays at the
    // top of the row.
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(warnings, 1);
    bottom->addWidget(m_meter, 0, Qt::AlignTop);

    // Only the grid has stretch, so extra height goes to the questionnaire.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    v->addWidget(note);
    v->addLayout(panel);
    v->addWidget(m_grid, 1);
    v->addLayout(bottom);
}

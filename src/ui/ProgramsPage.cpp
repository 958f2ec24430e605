/*
 * Builds the programs page over a ProgramsPageModel: a search and filter bar, the library grid,
 * and below it the selection grid beside a selection panel and one panel per channel. Each control
 * is bound to a model member through the Bindings helpers, so the widgets keep no state of their
 * own besides layout. The page itself wires a Ctrl+V paste of a frequency list, the library's sort
 * indicator, and an Export button run through an ExportRunner. The order in which widgets are made
 * is the tab order.
 */
#include "ui/ProgramsPage.h"

#include "app/ProgramsPageModel.h"
#include "channel/ChannelControls.h"
#include "controls/Dispatcher.h"
#include "export/ExportQueues.h"
#include "library/ProgramRecord.h"
#include "ui/Bindings.h"
#include "ui/ExportRunner.h"
#include "ui/GridView.h"
#include "ui/LedLabelView.h"
#include "ui/LedView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int rowHeight = 24;

// These helpers give each control the page's common height or width before binding it to its
// model; a width of 0 keeps the button's own minimum.
QPushButton* button(ButtonModel& model, QWidget* parent, int width = 0)
{
    auto* b = new QPushButton(parent);
    b->setFixedHeight(rowHeight);
    if (width > 0)
        b->setMinimumWidth(width);
    Bindings::button(b, &model);
    return b;
}

QComboBox* combo(ComboBoxModel& model, QWidget* parent, int width)
{
    auto* c = new QComboBox(parent);
    // Up to 20 entries show in the drop-down before it scrolls.
    c->setMaxVisibleItems(20);
    c->setFixedWidth(width);
    Bindings::comboBox(c, &model);
    return c;
}

QLabel* text(const QString& caption, QWidget* parent)
{
    return new QLabel(caption, parent);
}

QDoubleSpinBox* number(FloatSpinEditModel& model, QWidget* parent)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setFixedWidth(76);
    // Without arrow buttons the 76-pixel box has room for its digits; values are typed.
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Bindings::floatSpinEdit(s, &model);
    return s;
}

} // namespace

ProgramsPage::ProgramsPage(ProgramsPageModel& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("ProgramsPage"));
    QWidget* bar = browserBar(); // first: the tab order follows the order of making
    m_library = new GridView(&page.NGrid1, this);
    // The name and description columns get fixed starting widths in pixels, indexed by
    // ProgramRecord's column constants.
    m_library->setColumnWidth(ProgramRecord::Name, 290);
    m_library->setColumnWidth(ProgramRecord::Description, 540);
    // The short columns as wide as their headers with the sort indicator beside them.
    for (const int column : {ProgramRecord::No, ProgramRecord::Time, ProgramRecord::Freqs}) {
        const QString header = m_library->model()->headerData(column, Qt::Horizontal).toString();
        // Each width is the header text plus 28 pixels for the indicator, and never less than 54;
        // for example, a 40-pixel header gives 68.
        m_library->setColumnWidth(
            column,
            std::max(54, QFontMetrics(m_library->horizontalHeader()->font()).horizontalAdvance(header) + 28));
    }
    // Columns cannot be dragged into another order, so the column indices used here keep naming
    // the same columns.
    m_library->horizontalHeader()->setSectionsMovable(false);
    // A header click sorts (the form's handler runs first); the header shows how.
    connect(&page.NGrid1, &GridModel::headerClicked, m_library, [this] {
        QHeaderView* header = m_library->horizontalHeader();
        // A negative sort column hides the indicator. Otherwise the indicator shows the browser's
        // column and direction after the click has been handled.
        header->setSortIndicatorShown(m_page.browser().sortColumn() >= 0);
        header->setSortIndicator(m_page.browser().sortColumn(), m_page.browser().sortDescending()
                                                                    ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder);
    });
    // The description takes the width the window gains.
    m_library->horizontalHeader()->setSectionResizeMode(ProgramRecord::Description, QHeaderView::Stretch);

    m_selection = new GridView(&page.NextGrid1, this);
    // Ctrl+V on the selection list: a frequency list from the clipboard, previewed.
    auto* paste =
        new QShortcut(QKeySequence::Paste, m_selection, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &ProgramsPage::pasteList);
    // The preview, a member of this page, is tied to this window before the model is given it.
    m_preview.setParentWindow(this);
    page.setListPreview(&m_preview);

    QFont cells = font(); // the grids in the plain weight: more of each text fits
    cells.setBold(false);
    m_library->setFont(cells);
    m_selection->setFont(cells);

    // Number, time and frequency as wide as their longest texts and headers; the name takes
    // the rest.
    const auto fit = [this](int column, QStringList samples) {
        // The header text joins the samples, so a column is never narrower than its header.
        samples << m_selection->model()->headerData(column, Qt::Horizontal).toString();
        int width = 0;
        for (const QString& text : samples)
            width = std::max(width,
                             QFontMetrics(m_selection->horizontalHeader()->font()).horizontalAdvance(text));
        // The 16 extra pixels leave padding around the widest text.
        m_selection->setColumnWidth(column, width + 16);
    };
    // Columns 0, 2 and 3 fit sample texts of their longest values, while column 1, the name,
    // stretches to fill the rest.
    fit(0, {QStringLiteral("00-80000")});
    fit(2, {QStringLiteral("6000")});
    fit(3, {QStringLiteral("22000.00")});
    m_selection->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    // Stretch 1 gives the selection grid all spare width, so the panels keep their preferred
    // widths.
    lower->addWidget(m_selection, 1);
    lower->addWidget(selectionPanel());
    lower->addWidget(channelPanel(1));
    lower->addWidget(channelPanel(2));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    v->addWidget(bar);
    // The library and the lower row share extra height equally, each with stretch 1.
    v->addWidget(m_library, 1);
    v->addLayout(lower, 1);
}

QWidget* ProgramsPage::browserBar()
{
    auto* bar = new QWidget(this);
    auto* g = new QGridLayout(bar);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    auto* search = new QLineEdit(bar);
    search->setFixedWidth(160);
    Bindings::edit(search, &m_page.SearchText);
    auto* filter = new QLineEdit(bar);
    filter->setFixedWidth(160);
    Bindings::edit(filter, &m_page.edtFilter);

    auto* row1 = new QHBoxLayout;
    row1->setSpacing(6);
    row1->addWidget(text(QStringLiteral("Search:"), bar));
    row1->addWidget(search);
    row1->addWidget(button(m_page.Button15, bar, 60));
    row1->addWidget(button(m_page.Button16, bar, 100));
    row1->addWidget(button(m_page.Button17, bar, 60));
    // A 14-pixel gap separates the search group from the filter group on the first row.
    row1->addSpacing(14);
    row1->addWidget(text(QStringLiteral("Filter:"), bar));
    row1->addWidget(filter);
    row1->addWidget(button(m_page.Button18, bar, 60));
    row1->addStretch(1);

    auto* row2 = new QHBoxLayout;
    row2->setSpacing(6);
    row2->addWidget(combo(m_page.ComboBox1, bar, 90));
    row2->addWidget(combo(m_page.ComboBox2, bar, 300));
    QComboBox* associations = combo(m_page.ComboBox3, bar, 190);
    associations->setEditable(false); // no auto-completion
    row2->addWidget(associations);
    row2->addStretch(1);
    // Both rows sit in the grid's single column, one above the other.
    g->addLayout(row1, 0, 0);
    g->addLayout(row2, 1, 0);
    return bar;
}

void ProgramsPage::pasteList()
{
    // The clipboard text goes to the model as it stands; an empty clipboard passes an empty
    // string.
    m_page.pasteFromClipboard(QGuiApplication::clipboard()->text());
}

QWidget* ProgramsPage::selectionPanel()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("SelectionPanel"));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    const auto led = [box](LedLabelModel& model, const QString& name) {
        auto* view = new LedLabelView(&model, box);
        view->setAccessibleName(name);
        // The width follows the digit count: 4 digits give 4 * 12 + 8 = 56 pixels, at a height of
        // 20.
        view->setFixedSize(model.digits() * 12 + 8, 20); // narrow digits leave the list its room
        return view;
    };
    // Row 0 holds the title and count, row 1 the headings, and rows 2 and 3 the values; column 0
    // holds labels, column 1 time and column 2 frequencies.
    g->addWidget(text(QStringLiteral("Selected Programs:"), box), 0, 0, 1, 2);
    g->addWidget(led(m_page.Progcnts, tr("Selected programs")), 0, 2);
    g->addWidget(text(QStringLiteral("Time:"), box), 1, 1);
    g->addWidget(text(QStringLiteral("# of Freq:"), box), 1, 2);
    g->addWidget(text(QStringLiteral("Selected:"), box), 2, 0);
    g->addWidget(led(m_page.ProgsT, tr("Time selected")), 2, 1);
    g->addWidget(led(m_page.FreqCnts, tr("Frequencies selected")), 2, 2);
    g->addWidget(text(QStringLiteral("Duplicates\nRemoved:"), box), 3, 0);
    g->addWidget(led(m_page.DupDelt, tr("Time with duplicates removed")), 3, 1);
    g->addWidget(led(m_page.Freqdup, tr("Frequencies with duplicates removed")), 3, 2);

    auto* freq = new QHBoxLayout;
    freq->addWidget(text(QStringLiteral("Frequency:"), box));
    freq->addWidget(number(m_page.NxSpinEdit4, box));
    freq->addWidget(text(QStringLiteral("0 - 22000 Hz"), box));
    freq->addStretch(1);
    g->addLayout(freq, 4, 0, 1, 3);
    auto* time = new QHBoxLayout;
    time->addWidget(text(QStringLiteral("Time:"), box));
    time->addWidget(number(m_page.NxSpinEdit5, box));
    time->addWidget(text(QStringLiteral("Min."), box));
    time->addSpacing(10);
    time->addWidget(text(QStringLiteral("1 - 6000 Min"), box));
    time->addStretch(1);
    QComboBox* wave = combo(m_page.WaveForm, box, 74); // the waveform Add Frequency adds
    // The combo box is at least 74 pixels wide, and wider when its entries need it.
    wave->setFixedWidth(std::max(74, wave->sizeHint().width()));
    time->addWidget(wave);
    g->addLayout(time, 5, 0, 1, 3);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(button(m_page.Button25, box), 0, 0);
    buttons->addWidget(button(m_page.Button42, box), 0, 1);
    buttons->addWidget(button(m_page.Button26, box), 1, 0);
    buttons->addWidget(button(m_page.Button27, box), 1, 1);
    buttons->addWidget(button(m_page.Button28, box), 2, 0);
    buttons->addWidget(button(m_page.Button29, box), 2, 1);
    auto* exportButton = new QPushButton(QStringLiteral("Export…"), box);
    exportButton->setObjectName(QStringLiteral("exportSelection"));
    exportButton->setToolTip(
        QStringLiteral("Write the selection, as a channel would play it, into a sound file"));
    // One ExportRunner serves the page and is parented to it.
    m_exporter = new ExportRunner(m_page.files(), m_page.dispatcher().presenter(), this);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // The request pairs a title with a function that builds each channel's queue from the
        // current selection. It reads that channel's Sorted and Duplicates check boxes when
        // called, so channel 2 uses Sorted2 and Duplicates2. A second function names the source
        // for each channel.
        m_exporter->exportFrom({QStringLiteral("the selection"),
                                [this](int ch) {
                                    const bool one = ch == 1;
                                    return ExportQueues::fromSelection(
                                        m_page.selection(), ch,
                                        {(one ? m_page.Sorted1 : m_page.Sorted2).checked(),
                                         (one ? m_page.Duplicates1 : m_page.Duplicates2).checked()});
                                },
                                [](int) { return QStringLiteral("the selection"); }});
    });
    auto* lists = new QHBoxLayout; // a list in, the selection out
    lists->addWidget(button(m_page.ImportList, box));
    lists->addWidget(exportButton);
    buttons->addLayout(lists, 4, 0, 1, 2);
    g->addLayout(buttons, 6, 0, 1, 3);
    // The sorted-list LED fills the empty cell at row 1, column 0, beside the headings.
    g->addWidget(new LedView(&m_page.SortLed, box), 1, 0, Qt::AlignLeft); // "Sorted List"
    // Stretch on row 7 pushes all rows to the top of the panel.
    g->setRowStretch(7, 1);
    return box;
}

QWidget* ProgramsPage::channelPanel(int channel)
{
    const bool one = channel == 1;
    ChannelControls& c = m_page.channelControls(channel);
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("ProgramsChannel%1").arg(channel));
    // A fixed horizontal policy keeps the panel at its preferred width, set by its captions.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // as wide as its captions
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);

    auto* title = new QLabel(box);
    Bindings::label(title, one ? &m_page.MMLabel3 : &m_page.MMLabel4);
    QFont big = title->font();
    big.setPixelSize(15);
    title->setFont(big);
    v->addWidget(title);
    auto* status = new QHBoxLayout;
    status->addWidget(text(QStringLiteral("Status:"), box));
    // The window-shaped LED has a fixed 76 × rowHeight size, and its accessible name lets a screen
    // reader say "Channel 1 status" before the state.
    auto* led = new LedView(&c.programsStatus, box, LedView::Shape::Window);
    led->setAccessibleName(tr("Channel %1 status").arg(channel));
    led->setFixedSize(76, rowHeight);
    status->addWidget(led);
    status->addStretch(1);
    v->addLayout(status);
    // Channel 1 uses Button19, Button21 and Button30; channel 2 uses Button20, Button22 and
    // Button31.
    v->addWidget(button(one ? m_page.Button19 : m_page.Button20, box));
    v->addWidget(button(one ? m_page.Button21 : m_page.Button22, box));
    v->addWidget(button(one ? m_page.Button30 : m_page.Button31, box));
    v->addWidget(text(QStringLiteral("Frequencies"), box));
    // These are the same check box models that the export request reads for this channel, shown
    // here in the plain weight.
    for (CheckBoxModel* model :
         {one ? &m_page.Sorted1 : &m_page.Sorted2, one ? &m_page.Duplicates1 : &m_page.Duplicates2}) {
        auto* check = new QCheckBox(box);
        QFont plain = check->font();
        plain.setBold(false);
        check->setFont(plain);
        Bindings::checkBox(check, model);
        v->addWidget(check);
    }
    // The final stretch keeps the channel controls at the top of the panel.
    v->addStretch(1);
    return box;
}

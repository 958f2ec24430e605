// The Programs page: the program browser, the selection builder and loading a selection
// into a channel.
#include "app/ProgramsPageModel.h"

#include "app/ChannelRack.h"
#include "channel/FrequencyStep.h"
#include "controls/Dispatcher.h"
#include "library/ChannelLoader.h"
#include "library/ProgramRecord.h"
#include "library/SelectionError.h"
#include "platform/DataPaths.h"
#include "platform/FileError.h"
#include "platform/TextExcerpt.h"

#include <QScopedValueRollback>

// The members are built in declaration order. The codec needs the passphrase from m_services, the
// library needs the codec, and the browser and builder both need the library. The browser's
// callback and the builder's change callback capture this and run only later, once every member
// exists. The builder's "User" folder is resolved once, here.
ProgramsPageModel::ProgramsPageModel(ProgramsServices services, QObject* parent)
    : QObject(parent), NGrid1(u"NGrid1"_qs, ProgramRecord::columns()),
      NGrid2(u"NGrid2"_qs, FrequencyStep::listColumns()),
      NextGrid1(u"NextGrid1"_qs, {{u"Number"_qs}, {u"Name"_qs}, {u"Time"_qs}, {u"Freq"_qs}}),
      m_services(std::move(services)), m_codec(m_services.passphrase),
      m_library(NGrid1, m_services.paths, m_codec),
      m_browser(BrowserControls{NGrid1, NGrid2, ComboBox1, ComboBox2, ComboBox3, SearchText, edtFilter,
                                SortLed, Button15, Button16,
                                [this](bool chosen) { m_builder.libraryRowChosen(chosen); }},
                m_library),
      m_builder(
          SelectionControls{NextGrid1, NGrid1, Progcnts, ProgsT, FreqCnts, DupDelt, Freqdup, NxSpinEdit4,
                            NxSpinEdit5, Button25, Button42, Button26, Button27, Button28, Button29},
          m_library, m_services.files, m_services.paths.resolve(u"User"_qs), [this] { updateLoadSelected(); })
{
    // Setup runs before wire, so no handler is connected yet while the captions and initial states
    // are set.
    setup();
    wire();
}

void ProgramsPageModel::setup()
{
    // The hidden columns keep their data. Only number, name, description, time and freqs stay
    // visible.
    for (int col = 0; col < NGrid1.columnCount(); ++col) // the association flags only filter
        if (col != ProgramRecord::No && col != ProgramRecord::Name && col != ProgramRecord::Description &&
            col != ProgramRecord::Time && col != ProgramRecord::Freqs)
            NGrid1.setColumnVisible(col, false);
    // The step buffer grid is never shown. The browser only fills it.
    NGrid2.setVisible(false);
    ComboBox1.setCaption(u"#"_qs);
    ComboBox2.setCaption(u"Programs"_qs);
    ComboBox3.setCaption(u"Associations"_qs);
    Button15.setCaption(u"Name"_qs);
    Button16.setCaption(u"Description"_qs);
    Button17.setCaption(u"Reset"_qs);
    Button18.setCaption(u"Clear"_qs);
    SortLed.setCaption(u"Sorted List"_qs);
    // The sorted-list LED starts off.
    SortLed.setLit(false);
    Button25.setCaption(u"Add Program"_qs);
    Button42.setCaption(u"Add Frequency"_qs);
    Button26.setCaption(u"Delete Entry"_qs);
    Button27.setCaption(u"Delete All"_qs);
    Button28.setCaption(u"Import"_qs);
    Button29.setCaption(u"Save"_qs);
    // Each "Load Selected" starts disabled. updateLoadSelected enables it once the selection has
    // entries and that channel takes a selection.
    for (ButtonModel* b : {&Button19, &Button20}) {
        b->setCaption(u"Load Selected"_qs);
        b->setEnabled(false);
    }
    for (ButtonModel* b : {&Button21, &Button22})
        b->setCaption(u"Clear / Stop"_qs);
    for (ButtonModel* b : {&Button30, &Button31})
        b->setCaption(u"Goto Control"_qs);
    for (CheckBoxModel* c : {&Sorted1, &Sorted2}) {
        c->setCaption(u"Sorted"_qs);
        // These boxes start ticked and are read at load time as the channel's Sorted option.
        c->setChecked(true);
    }
    for (CheckBoxModel* c : {&Duplicates1, &Duplicates2}) {
        c->setCaption(u"Remove Duplicates"_qs);
        // These are read at load time as the channel's Remove Duplicates option.
        c->setChecked(true);
    }
    MMLabel3.setCaption(u"Channel 1"_qs);
    MMLabel4.setCaption(u"Channel 2"_qs);
}

void ProgramsPageModel::wire()
{
    Dispatcher& d = m_services.dispatcher;
    // The helper connects a button's click to a member handler through d.wrap, so every button
    // handler runs under the dispatcher.
    const auto on = [this, &d](ButtonModel& button, void (ProgramsPageModel::*handler)()) {
        connect(&button, &ButtonModel::clicked, this, d.wrap([this, handler] { (this->*handler)(); }));
    };
    connect(&NGrid1, &GridModel::clicked, this, d.wrap([this] { NGrid1CellClick(); }));
    connect(&NGrid1, &GridModel::doubleClicked, this, d.wrap([this] { NGrid1CellDblClick(); }));
    // A row of -1 means the selection was cleared. Signals raised while m_sorting is set come from
    // a header sort moving the row, so they are ignored.
    connect(&NGrid1, &GridModel::selectionChanged, this, [this, &d](int row) {
        if (!m_sorting)
            d.run([this, row] { row >= 0 ? NGrid1SelectCell() : NGrid1DeselectCell(); });
    });
    connect(&NGrid1, &GridModel::headerClicked, this, [this, &d](int col) {
        d.run([this, col] {
            // The rollback sets m_sorting for the length of sortBy and restores the earlier value
            // on return or on a throw.
            const QScopedValueRollback sorting(m_sorting, true);
            m_browser.sortBy(col);
        });
    });
    on(Button15, &ProgramsPageModel::Button15Click);
    on(Button16, &ProgramsPageModel::Button16Click);
    on(Button17, &ProgramsPageModel::Button17Click);
    on(Button18, &ProgramsPageModel::Button18Click);
    // A new search text can be searched for again after "Reset".
    connect(&SearchText, &EditModel::textEdited, this, [this] {
        Button15.setEnabled(true);
        Button16.setEnabled(true);
    });
    // Filter, association, number and name changes are each passed to the browser under the
    // dispatcher.
    connect(&edtFilter, &EditModel::textEdited, this, d.wrap([this] { edtFilterChange(); }));
    connect(&ComboBox3, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox3Change(); }));
    connect(&ComboBox1, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox1Change(); }));
    connect(&ComboBox2, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox2Change(); }));

    on(Button25, &ProgramsPageModel::Button25Click);
    on(Button42, &ProgramsPageModel::Button42Click);
    on(Button26, &ProgramsPageModel::Button26Click);
    on(Button27, &ProgramsPageModel::Button27Click);
    on(Button28, &ProgramsPageModel::Button28Click);
    on(Button29, &ProgramsPageModel::Button29Click);
    // A click on a selection entry goes to NextGrid1CellClick, and a double click deletes the
    // entry as "Delete Entry" does.
    connect(&NextGrid1, &GridModel::clicked, this, d.wrap([this] { NextGrid1CellClick(); }));
    connect(&NextGrid1, &GridModel::doubleClicked, this, d.wrap([this] { Button26Click(); }));
    // A header click sorts the selection list, not the library.
    connect(&NextGrid1, &GridModel::headerClicked, this,
            [this, &d](int col) { d.run([this, col] { m_builder.sortBy(col); }); });

    on(Button19, &ProgramsPageModel::Button19Click);
    on(Button20, &ProgramsPageModel::Button20Click);
    on(Button21, &ProgramsPageModel::Button21Click);
    on(Button22, &ProgramsPageModel::Button22Click);
    on(Button30, &ProgramsPageModel::Button30Click);
    on(Button31, &ProgramsPageModel::Button31Click);
}

ChannelControls& ProgramsPageModel::channelControls(int channel)
{
    // The rack is used only here, inside handler calls, so it may be built after the page.
    return m_services.channels.controls(channel);
}

// A click on the row already selected raises no select event: it chooses the row again, so
// the same program can be added twice in a row.
void ProgramsPageModel::NGrid1CellClick()
{
    // Rows hidden by the filter or search cannot be chosen, so -1 and invisible rows leave "Add
    // Program" unchanged. The browser still shows the program.
    const int row = NGrid1.selectedRow();
    if (row >= 0 && NGrid1.rowVisible(row))
        m_builder.libraryRowChosen(true);
    m_browser.showProgram();
}

void ProgramsPageModel::NGrid1CellDblClick()
{
    // A double click on a library row adds that program, as "Add Program" does.
    Button25Click();
}

void ProgramsPageModel::NGrid1SelectCell()
{
    m_browser.rowSelected();
}

void ProgramsPageModel::NGrid1DeselectCell()
{
    m_browser.rowDeselected();
}

void ProgramsPageModel::Button15Click()
{
    m_browser.search(ProgramRecord::Name);
}

void ProgramsPageModel::Button16Click()
{
    m_browser.search(ProgramRecord::Description);
}

void ProgramsPageModel::Button17Click()
{
    m_browser.resetSearch();
}

void ProgramsPageModel::Button18Click()
{
    m_browser.clearFilter();
}

void ProgramsPageModel::edtFilterChange()
{
    m_browser.filterChanged();
}

void ProgramsPageModel::ComboBox3Change()
{
    m_browser.associationChanged();
}

void ProgramsPageModel::ComboBox1Change()
{
    m_browser.numberChosen();
}

void ProgramsPageModel::ComboBox2Change()
{
    m_browser.nameChosen();
}

void ProgramsPageModel::Button25Click()
{
    m_builder.AddProgram();
}

void ProgramsPageModel::Button42Click()
{
    // The builder reads the frequency and minutes edits and returns the added step, which the
    // browser then shows in its step buffer.
    m_browser.showStep(m_builder.AddFrequencyClick());
}

void ProgramsPageModel::addFrequency(double hz, double minutes)
{
    // The range check against 0.1 - 22000 Hz and 1 - 6000 minutes happens in the builder's
    // AddFrequency.
    m_browser.showStep(m_builder.AddFrequency(hz, minutes));
}

void ProgramsPageModel::addFrequency(const QString& text)
{
    // Text the frequency edit rejects, such as "abc", raises EConvertError quoting an excerpt of
    // it and adds nothing. Accepted text goes through "Add Frequency" with the current minutes
    // edit.
    if (!NxSpinEdit4.setText(text))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                                .arg(TextExcerpt::of(text))
                                .toStdString());
    Button42Click();
}

void ProgramsPageModel::Button26Click()
{
    m_builder.DeleteEntry();
}

void ProgramsPageModel::Button27Click()
{
    m_builder.DeleteAll();
}

void ProgramsPageModel::Button28Click()
{
    m_builder.Import();
}

void ProgramsPageModel::Button29Click()
{
    m_builder.Save();
}

void ProgramsPageModel::NextGrid1CellClick()
{
    // A click in the selection list first turns off the browser's sorted-list state and then lets
    // the builder handle the entry.
    m_browser.sortedListOff();
    m_builder.EntryClicked();
}

void ProgramsPageModel::updateLoadSelected()
{
    ChannelRack& channels = m_services.channels;
    // The builder calls this after each change to the selection. Both channels are re-evaluated
    // every time, each with its own takesSelection test.
    const bool entries = !m_builder.selection().empty();
    Button19.setEnabled(entries && ChannelLoader::takesSelection(channels.channel(1)));
    Button20.setEnabled(entries && ChannelLoader::takesSelection(channels.channel(2)));
}

void ProgramsPageModel::loadSelected(int channel)
{
    const bool one = channel == 1;
    ChannelRack& channels = m_services.channels;
    // The channel's state is checked again at click time instead of trusting the button's enabled
    // state. A channel that cannot take a selection raises ESelectionError naming the channel
    // number.
    if (!ChannelLoader::takesSelection(channels.channel(channel)))
        throw ESelectionError(QStringLiteral("Channel %1 takes a selection only when it is stopped")
                                  .arg(channel)
                                  .toStdString());
    // The loader gets the selection, the channel's controls, that channel's Sorted and Remove
    // Duplicates ticks, and that channel's Imprint and "Load Selected" buttons.
    ChannelLoader::load(m_builder.selection(), channels.controls(channel),
                        ChannelLoader::Options{(one ? Sorted1 : Sorted2).checked(),
                                               (one ? Duplicates1 : Duplicates2).checked()},
                        one ? &m_services.imprint1 : &m_services.imprint2, one ? &Button19 : &Button20);
}

void ProgramsPageModel::Button19Click()
{
    loadSelected(1);
}

void ProgramsPageModel::Button20Click()
{
    loadSelected(2);
}

void ProgramsPageModel::Button21Click()
{
    // "Clear / Stop" is handled by the channel itself.
    m_services.channels.channel(1).ClearFreqClick();
}

void ProgramsPageModel::Button22Click()
{
    m_services.channels.channel(2).ClearFreqClick();
}

void ProgramsPageModel::Button30Click()
{
    // Both channels' "Goto Control" buttons call the same callback, which shows the Control page.
    m_services.showControlPage();
}

void ProgramsPageModel::Button31Click()
{
    // Channel 2's "Goto Control" does the same as channel 1's.
    Button30Click();
}

// The Programs page of the main window: the program browser, the selection builder and
// loading a selection into a channel.
#include "app/TForm2.h"

#include "controls/Dispatcher.h"
#include "library/ChannelLoader.h"
#include "library/ProgramRecord.h"
#include "library/SelectionError.h"

// Gives the page's buttons, boxes and labels their captions and first states: the NGrid2 grid is
// hidden, the sort LED is unlit, and both channels' Sorted and Remove Duplicates boxes are
// checked, which loadSelected reads as the default load options.
void TForm2::setupPrograms()
{
    NGrid2.setVisible(false);
    ComboBox1.setCaption(u"#"_qs);
    ComboBox2.setCaption(u"Programs"_qs);
    ComboBox3.setCaption(u"Associations"_qs);
    Button15.setCaption(u"Name"_qs);
    Button16.setCaption(u"Description"_qs);
    Button17.setCaption(u"Reset"_qs);
    Button18.setCaption(u"Clear"_qs);
    SortLed.setCaption(u"Sorted List"_qs);
    SortLed.setLit(false);
    Button25.setCaption(u"Add Program"_qs);
    Button42.setCaption(u"Add Frequency"_qs);
    Button26.setCaption(u"Delete Entry"_qs);
    Button27.setCaption(u"Delete All"_qs);
    Button28.setCaption(u"Import"_qs);
    Button29.setCaption(u"Save"_qs);
    for (ButtonModel* b : {&Button21, &Button22})
        b->setCaption(u"Clear / Stop"_qs);
    for (ButtonModel* b : {&Button30, &Button31})
        b->setCaption(u"Goto Control"_qs);
    for (CheckBoxModel* c : {&Sorted1, &Sorted2}) {
        c->setCaption(u"Sorted"_qs);
        c->setChecked(true);
    }
    for (CheckBoxModel* c : {&Duplicates1, &Duplicates2}) {
        c->setCaption(u"Remove Duplicates"_qs);
        c->setChecked(true);
    }
    MMLabel3.setCaption(u"Channel 1"_qs);
    MMLabel4.setCaption(u"Channel 2"_qs);
}

// Connects the page's models to their handlers. Handlers that take no argument are wrapped once by
// the dispatcher when connected (d.wrap). Where the signal carries a row or a column, each call is
// run through the dispatcher (d.run), so the value reaches the handler.
void TForm2::wirePrograms()
{
    Dispatcher& d = m_services.dispatcher;
    // Binds a button's click to a member handler of this form, run through the dispatcher like the
    // other handlers.
    const auto on = [this, &d](ButtonModel& button, void (TForm2::*handler)()) {
        connect(&button, &ButtonModel::clicked, this, d.wrap([this, handler] { (this->*handler)(); }));
    };
    connect(&NGrid1, &GridModel::clicked, this, d.wrap([this] { NGrid1CellClick(); }));
    connect(&NGrid1, &GridModel::doubleClicked, this, d.wrap([this] { NGrid1CellDblClick(); }));
    // A row of 0 or more is a selection; a negative row means none is selected.
    connect(&NGrid1, &GridModel::selectionChanged, this, [this, &d](int row) {
        d.run([this, row] { row >= 0 ? NGrid1SelectCell() : NGrid1DeselectCell(); });
    });
    // A header click sorts the program browser by that column.
    connect(&NGrid1, &GridModel::headerClicked, this,
            [this, &d](int col) { d.run([this, col] { Browser.sortBy(col); }); });
    on(Button15, &TForm2::Button15Click);
    on(Button16, &TForm2::Button16Click);
    on(Button17, &TForm2::Button17Click);
    on(Button18, &TForm2::Button18Click);
    // A new search text can be searched for again after "Reset".
    connect(&SearchText, &EditModel::textEdited, this, [this] {
        Button15.setEnabled(true);
        Button16.setEnabled(true);
    });
    connect(&edtFilter, &EditModel::textEdited, this, d.wrap([this] { edtFilterChange(); }));
    connect(&ComboBox3, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox3Change(); }));
    connect(&ComboBox1, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox1Change(); }));
    connect(&ComboBox2, &ComboBoxModel::indexChanged, this, d.wrap([this] { ComboBox2Change(); }));

    on(Button25, &TForm2::Button25Click);
    on(Button42, &TForm2::Button42Click);
    on(Button26, &TForm2::Button26Click);
    on(Button27, &TForm2::Button27Click);
    on(Button28, &TForm2::Button28Click);
    on(Button29, &TForm2::Button29Click);
    connect(&NextGrid1, &GridModel::clicked, this, d.wrap([this] { NextGrid1CellClick(); }));
    // A double click on a selection entry deletes it, as Delete Entry does.
    connect(&NextGrid1, &GridModel::doubleClicked, this, d.wrap([this] { Button26Click(); }));
    connect(&NextGrid1, &GridModel::headerClicked, this,
            [this, &d](int col) { d.run([this, col] { Builder.sortBy(col); }); });

    on(Button19, &TForm2::Button19Click);
    on(Button20, &TForm2::Button20Click);
    on(Button21, &TForm2::Button21Click);
    on(Button22, &TForm2::Button22Click);
    on(Button30, &TForm2::Button30Click);
    on(Button31, &TForm2::Button31Click);
}

void TForm2::NGrid1CellClick()
{
    Browser.showProgram();
}

// A double click on a program adds it to the selection, as Add Program does.
void TForm2::NGrid1CellDblClick()
{
    Button25Click();
}

void TForm2::NGrid1SelectCell()
{
    Browser.rowSelected();
}

void TForm2::NGrid1DeselectCell()
{
    Browser.rowDeselected();
}

void TForm2::Button15Click()
{
    Browser.search(ProgramRecord::Name);
}

void TForm2::Button16Click()
{
    Browser.search(ProgramRecord::Description);
}

void TForm2::Button17Click()
{
    Browser.resetSearch();
}

void TForm2::Button18Click()
{
    Browser.clearFilter();
}

// Each edit of the filter text goes to the browser at once.
void TForm2::edtFilterChange()
{
    Browser.filterChanged();
}

void TForm2::ComboBox3Change()
{
    Browser.associationChanged();
}

void TForm2::ComboBox1Change()
{
    Browser.numberChosen();
}

void TForm2::ComboBox2Change()
{
    Browser.nameChosen();
}

void TForm2::Button25Click()
{
    Builder.AddProgram();
}

void TForm2::Button42Click()
{
    Builder.AddFrequencyClick();
}

void TForm2::Button26Click()
{
    Builder.DeleteEntry();
}

void TForm2::Button27Click()
{
    Builder.DeleteAll();
}

void TForm2::Button28Click()
{
    Builder.Import();
}

void TForm2::Button29Click()
{
    Builder.Save();
}

void TForm2::NextGrid1CellClick()
{
    Builder.EntryClicked();
}

// Enables each channel's load button only while the selection has entries and that channel takes a
// selection; with an empty selection both stay off.
void TForm2::updateLoadSelected()
{
    const bool entries = !Builder.selection().empty();
    Button19.setEnabled(entries && ChannelLoader::takesSelection(Channels.channel(1)));
    Button20.setEnabled(entries && ChannelLoader::takesSelection(Channels.channel(2)));
}

// Loads the whole selection into one channel with that channel's own options. Throws
// ESelectionError, loading nothing, when the channel does not take a selection. For channel 2 the
// call passes Sorted2, Duplicates2, Button45 and Button20; for channel 1 it passes their twins.
void TForm2::loadSelected(int channel)
{
    const bool one = channel == 1;
    if (!ChannelLoader::takesSelection(Channels.channel(channel)))
        throw ESelectionError(QStringLiteral("Channel %1 takes a selection only when it is stopped")
                                  .arg(channel)
                                  .toStdString());
    ChannelLoader::load(Builder.selection(), Channels.controls(channel),
                        ChannelLoader::Options{(one ? Sorted1 : Sorted2).checked(),
                                               (one ? Duplicates1 : Duplicates2).checked()},
                        one ? &Button44 : &Button45, one ? &Button19 : &Button20);
}

void TForm2::Button19Click()
{
    loadSelected(1);
}

void TForm2::Button20Click()
{
    loadSelected(2);
}

// Clears channel 1's queue through the channel's own handler, which also stops the channel and
// zeroes its displays.
void TForm2::Button21Click()
{
    Channels.channel(1).ClearFreqClick();
}

void TForm2::Button22Click()
{
    Channels.channel(2).ClearFreqClick();
}

// Switches to the Control page by its current index in the page control.
void TForm2::Button30Click()
{
    NxPageControl1.activate(NxPageControl1.indexOf(&NxTabSheet2));
}

// Goes to the same Control page as channel 1's button; both channels' controls are reached through
// that one page.
void TForm2::Button31Click()
{
    Button30Click();
}

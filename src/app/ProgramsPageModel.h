#pragma once

#include "controls/ButtonModel.h"
#include "controls/CheckBoxModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/LedLabelModel.h"
#include "controls/LedModel.h"
#include "health/FrequencyReference.h"
#include "library/CellCodec.h"
#include "library/ProgramBrowser.h"
#include "library/ProgramLibrary.h"
#include "library/SelectionBuilder.h"

#include <QObject>
#include <QString>

#include <functional>

class ChannelControls;
class ChannelRack;
class DataPaths;
class Dispatcher;
class FileDialogs;

// What the Programs page works with besides its own controls. The references must outlive
// the page; the channels may be built after it, as they are used only by the handlers.
struct ProgramsServices {
    Dispatcher& dispatcher;                // runs every handler
    const DataPaths& paths;                // the library's files and the folder "User"
    FileDialogs& files;                    // Import's and Save's dialogs
    QString passphrase;                    // of the library's codec
    ChannelRack& channels;                 // "Load Selected", "Clear / Stop", the status LEDs
    ButtonModel& imprint1;                 // "Imprint" of channel 1 (Button44), off after a load
    ButtonModel& imprint2;                 // and of channel 2 (Button45)
    std::function<void()> showControlPage; // "Goto Control"
};

// The Programs page: every control of it and its handlers. The library by program number
// (ProgramLibrary), the browser of the upper half and the selection builder of the lower
// half do the work, each owning its own controls: the browser the library's lists, search,
// filter, step buffer and "Sorted List"; the builder the selection list, its figures, edits
// and buttons, "Add Program" and "Delete Entry" among them. The page joins the two (a
// library row chosen wakes "Add Program"; Add Frequency's step goes into the step buffer)
// and loads a selection into a channel. It takes the frequencies of the Frequencies page
// (a FrequencySink). UI thread only.
class ProgramsPageModel : public QObject, public FrequencySink {
    Q_OBJECT
public:
    explicit ProgramsPageModel(ProgramsServices services, QObject* parent = nullptr);

    // Handlers; each raises the error of what failed (the controls are wired to them).
    void NGrid1CellClick();
    void NGrid1CellDblClick();
    void NGrid1SelectCell();
    void NGrid1DeselectCell();
    void Button15Click(); // search "Name"
    void Button16Click(); // search "Description"
    void Button17Click(); // "Reset"
    void Button18Click(); // "Clear"
    void edtFilterChange();
    void ComboBox3Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button25Click(); // "Add Program"
    void Button42Click(); // "Add Frequency"
    void Button26Click(); // "Delete Entry"
    void Button27Click(); // "Delete All"
    void Button28Click(); // "Import"
    void Button29Click(); // "Save"
    void NextGrid1CellClick();
    void Button19Click(); // "Load Selected", channel 1
    void Button20Click(); // "Load Selected", channel 2
    void Button21Click(); // "Clear / Stop", channel 1
    void Button22Click(); // "Clear / Stop", channel 2
    void Button30Click(); // "Goto Control", channel 1
    void Button31Click(); // "Goto Control", channel 2

    // A custom frequency into the selection, as "Add Frequency" adds the edits' values.
    // Throws ESelectionError out of 0.1 - 22000 Hz or 1 - 6000 minutes.
    void addFrequency(double hz, double minutes);
    // The Frequencies page's frequency: its text into the frequency edit NxSpinEdit4, then
    // "Add Frequency".
    void addFrequency(const QString& text) override;

    // The library by program number, the selection, and a channel's controls (its status
    // LED stands on this page).
    ProgramLibrary& library() { return m_library; }
    const Selection& selection() const { return m_builder.selection(); }
    ChannelControls& channelControls(int channel);

    // The library and its number and name lists (filled by the library load).
    GridModel NGrid1;
    ComboBoxModel ComboBox1{u"ComboBox1"_qs};
    ComboBoxModel ComboBox2{u"ComboBox2"_qs};
    // The browser: step buffer, association list, search, filter, "Sorted List".
    GridModel NGrid2;
    ComboBoxModel ComboBox3{u"ComboBox3"_qs};
    EditModel SearchText{u"SearchText"_qs};
    ButtonModel Button15{u"Button15"_qs};
    ButtonModel Button16{u"Button16"_qs};
    ButtonModel Button17{u"Button17"_qs};
    EditModel edtFilter{u"edtFilter"_qs};
    ButtonModel Button18{u"Button18"_qs};
    LedModel SortLed{u"SortLed"_qs};

    // The selection list and the "Load Selected" buttons of the channels.
    GridModel NextGrid1;
    ButtonModel Button19{u"Button19"_qs};
    ButtonModel Button20{u"Button20"_qs};
    // The selection panel: figures, edits and buttons.
    LedLabelModel Progcnts{u"Progcnts"_qs, 4};
    LedLabelModel ProgsT{u"ProgsT"_qs, 9};
    LedLabelModel FreqCnts{u"FreqCnts"_qs, 6};
    LedLabelModel DupDelt{u"DupDelt"_qs, 9};
    LedLabelModel Freqdup{u"Freqdup"_qs, 6};
    FloatSpinEditModel NxSpinEdit4{u"NxSpinEdit4"_qs, 0.1, 22000, 2};
    FloatSpinEditModel NxSpinEdit5{u"NxSpinEdit5"_qs, 1, 6000, 0};
    ButtonModel Button25{u"Button25"_qs};
    ButtonModel Button42{u"Button42"_qs};
    ButtonModel Button26{u"Button26"_qs};
    ButtonModel Button27{u"Button27"_qs};
    ButtonModel Button28{u"Button28"_qs};
    ButtonModel Button29{u"Button29"_qs};
    // The channel panels: "Clear / Stop", "Goto Control", "Sorted", "Remove Duplicates" and
    // the channel labels (the status LEDs are the channels' own).
    ButtonModel Button21{u"Button21"_qs};
    ButtonModel Button22{u"Button22"_qs};
    ButtonModel Button30{u"Button30"_qs};
    ButtonModel Button31{u"Button31"_qs};
    CheckBoxModel Sorted1{u"Sorted1"_qs};
    CheckBoxModel Sorted2{u"Sorted2"_qs};
    CheckBoxModel Duplicates1{u"Duplicates1"_qs};
    CheckBoxModel Duplicates2{u"Duplicates2"_qs};
    LabelModel MMLabel3{u"MMLabel3"_qs};
    LabelModel MMLabel4{u"MMLabel4"_qs};

private:
    void setup();
    void wire();
    void updateLoadSelected();
    void loadSelected(int channel);

    ProgramsServices m_services;
    CellCodec m_codec;
    ProgramLibrary m_library;
    ProgramBrowser m_browser;
    SelectionBuilder m_builder;
    bool m_sorting = false; // a header sort moves the selected row: no choice of the user's
};

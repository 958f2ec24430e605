#pragma once

#include "app/ChannelRack.h"
#include "controls/ButtonModel.h"
#include "controls/CheckBoxModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/EditModel.h"
#include "controls/FloatSpinEditModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/LedLabelModel.h"
#include "controls/LedModel.h"
#include "controls/PageControlModel.h"
#include "controls/PictureModel.h"
#include "controls/RichTextModel.h"
#include "controls/TabSheetModel.h"
#include "controls/UiTimer.h"
#include "health/FrequencyReference.h"
#include "health/ImprintingHalf.h"
#include "health/SelfCheck.h"
#include "library/CellCodec.h"
#include "library/ProgramBrowser.h"
#include "library/ProgramLibrary.h"
#include "library/SelectionBuilder.h"
#include "library/StartupStatus.h"
#include "platform/DataPaths.h"
#include "platform/TickSource.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class ChannelClock;
class Dispatcher;
class FileDialogs;
class LibraryLoader;
class MessageBox;
class ScreenSaver;
class WaveOutDeviceSet;

// What the main window is given to work with. The references must outlive the form.
struct FormServices {
    DataPaths paths;           // where the program's "ZVdat\..." path texts resolve
    Dispatcher& dispatcher;    // runs every handler
    UiTimerFactory& timers;    // makes the UI timers (Timer3, ...)
    MessageBox& messages;      // start-up messages
    LibraryLoader& library;    // the deferred library load
    ScreenSaver& screenSaver;  // kept off while the program runs
    QString passphrase;        // of the data-file codec
    WaveOutDeviceSet& waveOut; // where the two channels' output streams play
    TickSourceFactory ticks;   // the sources of the channel tick timers Timer1 and Timer2
    ChannelClock& clock;       // local time, for the channels' estimated end
    FileDialogs& files;        // the open and save dialogs of the selection
};

// The main window without its widgets: every component as a control model, the start-up
// sequence with its data files and codes, the deferred library load, the AGREE/DISAGREE
// gate of the Welcome page and the Quit page, and the two channels (ChannelRack) with
// the controls of other pages they touch. The window (or a test) calls FormCreate() once,
// FormActivate() on every activation, and honours closeRequested() by closing. The
// channel tick timers run from a successful FormCreate on. The destructor runs
// FormDestroy(). UI thread only.
class TForm2 : public QObject, private FrequencySink {
    Q_OBJECT
public:
    explicit TForm2(FormServices services, QObject* parent = nullptr);
    ~TForm2() override;

    // Handlers. Each raises the error of the component that failed; the window runs them
    // through the dispatcher (handlers wired here to models and timers already are).
    void FormCreate();
    void FormActivate();
    void Timer3Timer();
    void Button1Click();    // DISAGREE
    void Button2Click();    // AGREE
    void Button14Click();   // the library load
    void NxTabSheet4Show(); // the Quit page
    void FormDestroy();

    // Programs page (TForm2Programs.cpp): the browser, the selection builder and loading a
    // selection into a channel.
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

    // A custom frequency into the selection, as "Add Frequency" adds the edits' values
    // (for the Frequencies page). Throws ESelectionError out of 0.1 - 22000 Hz or
    // 1 - 6000 minutes.
    void AddFrequency(double hz, double minutes) { Builder.AddFrequency(hz, minutes); }

    // The default six-step queues of the two channels.
    void LdDefaults1();
    void LdDefaults2();

    Dispatcher& dispatcher() { return m_services.dispatcher; }
    FileDialogs& files() { return m_services.files; }
    const DataPaths& paths() const { return m_services.paths; }

    // The controls of channel 1 or 2 (the Control page binds to them).
    ChannelControls& channelControls(int channel) { return Channels.controls(channel); }

private:
    FormServices m_services; // first: the channels are built from it

public:
    // Start-up status: ProgramFunctional and StartupError.
    StartupStatus Startup;
    // The next number of a custom frequency of the selection.
    int CustomCounter = 0;
    // The data-file codec's passphrase, as stored by FormCreate.
    QString Passphrase;

    // The page control and its pages, in tab order.
    TabSheetModel NxTabSheet1{u"NxTabSheet1"_qs}; // Welcome
    TabSheetModel NxTabSheet7{u"NxTabSheet7"_qs}; // Self-Check
    TabSheetModel NxTabSheet3{u"NxTabSheet3"_qs}; // Programs
    TabSheetModel NxTabSheet2{u"NxTabSheet2"_qs}; // Control
    TabSheetModel NxTabSheet8{u"NxTabSheet8"_qs}; // Frequencies
    TabSheetModel NxTabSheet9{u"NxTabSheet9"_qs}; // Imprinting
    TabSheetModel NxTabSheet5{u"NxTabSheet5"_qs}; // Training
    TabSheetModel NxTabSheet6{u"NxTabSheet6"_qs}; // About
    TabSheetModel NxTabSheet4{u"NxTabSheet4"_qs}; // Quit
    PageControlModel NxPageControl1{u"NxPageControl1"_qs};

    // Welcome page.
    LabelModel Label1{u"Label1"_qs};
    LabelModel Label2{u"Label2"_qs};
    ButtonModel Button2{u"Button2"_qs};
    LabelModel Label3{u"Label3"_qs};
    ButtonModel Button1{u"Button1"_qs};
    LabelModel ContactLine{u"ContactLine"_qs};
    PictureModel Image3{u"Image3"_qs};
    RichTextModel JvRichEdit1{u"JvRichEdit1"_qs};

    // Training and About pages.
    RichTextModel JvRichEdit2{u"JvRichEdit2"_qs};
    RichTextModel JvRichEdit3{u"JvRichEdit3"_qs};

    // Self-Check page.
    GridModel NextGrid3;
    GridModel NextGrid4; // answer points, never shown
    ComboBoxModel NxComboBox1{u"NxComboBox1"_qs};
    // The rest of the page and its handlers.
    SelfCheck Questionnaire;

    // Frequencies page.
    GridModel NextGrid7;
    // The rest of the page and its handlers; loads go to the selection through Add Frequency.
    FrequencyReference Reference;

    // Imprinting page.
    GridModel NextGrid8;
    GridModel NextGrid9;
    PictureModel Image4{u"Image4"_qs};
    PictureModel Image5{u"Image5"_qs};

    // Programs page: the library and its number and name lists.
    GridModel NGrid1;
    ComboBoxModel ComboBox1{u"ComboBox1"_qs};
    ComboBoxModel ComboBox2{u"ComboBox2"_qs};
    // Programs page, browser: step buffer, association list, search, filter, "Sorted List".
    GridModel NGrid2;
    ComboBoxModel ComboBox3{u"ComboBox3"_qs};
    EditModel SearchText{u"SearchText"_qs};
    ButtonModel Button15{u"Button15"_qs};
    ButtonModel Button16{u"Button16"_qs};
    ButtonModel Button17{u"Button17"_qs};
    EditModel edtFilter{u"edtFilter"_qs};
    ButtonModel Button18{u"Button18"_qs};
    LedModel SortLed{u"SortLed"_qs};

    // Programs page: the selection list and the "Load Selected" buttons of the channels.
    GridModel NextGrid1;
    ButtonModel Button19{u"Button19"_qs};
    ButtonModel Button20{u"Button20"_qs};
    // Programs page, selection panel: figures, edits and buttons.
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
    // Programs page, channel panels: "Clear / Stop", "Goto Control", "Sorted", "Remove
    // Duplicates" and the channel labels (the status LEDs are the channels' own).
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

    // Imprinting page: the "Imprint" buttons, the imprinting counters (0 while no sequence
    // runs) and the step timers of the two halves.
    ButtonModel Button44{u"Button44"_qs};
    ButtonModel Button45{u"Button45"_qs};
    int ImprintCounter1 = 0;
    int ImprintCounter2 = 0;
    std::unique_ptr<UiTimer> Timer5;
    std::unique_ptr<UiTimer> Timer6;

    // The deferred start-up step: 1000 ms, enabled by FormCreate, runs once.
    std::unique_ptr<UiTimer> Timer3;

    // The two channels: their controls, signal paths, tick timers and engines.
    ChannelRack Channels;
    // The channel queues (never shown).
    GridModel& Grid1;
    GridModel& Grid2;

    // The two halves of the Imprinting page, channel 1 and channel 2.
    ImprintingHalf& Imprinting(int channel) { return *m_imprinting[channel == 2 ? 1 : 0]; }
    // The Programs page's logic: the library by program number, the browser and the
    // selection builder.
    CellCodec ProgramCodec;
    ProgramLibrary Library;
    ProgramBrowser Browser;
    SelectionBuilder Builder;

Q_SIGNALS:
    // The window is to close (and with it the program).
    void closeRequested();

protected:
    // Closes the channels' audio outputs and monitor chains, in the order WaveOut1,
    // MMTrigger1, WaveOut2, MMTrigger2, before the Quit page ends the program.
    virtual void CloseOutputs();

private:
    std::array<std::unique_ptr<ImprintingHalf>, 2> m_imprinting;

    void wire();
    // A frequency of the reference list: the text into the frequency edit NxSpinEdit4, then
    // "Add Frequency".
    void addFrequency(const QString& text) override;
    void wireImprinting(ImprintingHalf& half, GridModel& conditions, ButtonModel& imprint, UiTimer& timer);
    void setupPrograms();
    void wirePrograms();
    void updateLoadSelected();
    void loadSelected(int channel);
    void loadText(const QString& path, RichTextModel& box, int code);
    void loadTable(const QString& path, GridModel& grid, int code);
    void loadPicture(const QString& path, PictureModel& picture);
    ChannelLinks channelLinks(int channel);
};

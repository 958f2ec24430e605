#pragma once

#include "app/ChannelRack.h"
#include "app/ImprintingPageModel.h"
#include "app/ProgramsPageModel.h"
#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "controls/LabelModel.h"
#include "controls/LedModel.h"
#include "controls/PageControlModel.h"
#include "controls/PictureModel.h"
#include "controls/RichTextModel.h"
#include "controls/TabSheetModel.h"
#include "controls/UiTimer.h"
#include "health/FrequencyReference.h"
#include "health/SelfCheck.h"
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
class TForm2 : public QObject {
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

    // The default six-step queues of the two channels.
    void LdDefaults1();
    void LdDefaults2();

    Dispatcher& dispatcher() { return m_services.dispatcher; }
    const DataPaths& paths() const { return m_services.paths; }

    // The controls of channel 1 or 2 (the Control page binds to them).
    ChannelControls& channelControls(int channel) { return Channels.controls(channel); }
    // The Programs page: its controls, handlers and logic.
    ProgramsPageModel& programs() { return m_programs; }
    // The Imprinting page: its controls and the two halves' logic.
    ImprintingPageModel& imprinting() { return m_imprinting; }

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

private:
    ImprintingPageModel m_imprinting; // before the channels, which are wired to its controls
    ProgramsPageModel m_programs;     // before the Frequencies page, which adds to its selection

public:
    // Frequencies page.
    GridModel NextGrid7;
    // The rest of the page and its handlers; loads go to the selection through Add Frequency.
    FrequencyReference Reference;

    // The deferred start-up step: 1000 ms, enabled by FormCreate, runs once.
    std::unique_ptr<UiTimer> Timer3;

    // The two channels: their controls, signal paths, tick timers and engines.
    ChannelRack Channels;
    // The channel queues (never shown).
    GridModel& Grid1;
    GridModel& Grid2;

Q_SIGNALS:
    // The window is to close (and with it the program).
    void closeRequested();

protected:
    // Closes the channels' audio outputs and monitor chains, in the order WaveOut1,
    // MMTrigger1, WaveOut2, MMTrigger2, before the Quit page ends the program.
    virtual void CloseOutputs();

private:
    void wire();
    void loadText(const QString& path, RichTextModel& box, int code);
    void loadTable(const QString& path, GridModel& grid, int code);
    void loadPicture(const QString& path, PictureModel& picture);
    ChannelLinks channelLinks(int channel);
};

/*
 * Builds the main window's pages and wires them to the channel rack, the self-check, the frequency
 * reference, the Programs page and the Imprinting page. FormCreate loads the data files and, when
 * start-up stays functional, shows the busy message and starts Timer3. Otherwise it shows the
 * error number, and FormActivate requests closing. Timer3 fires once: it runs the library load and
 * reveals the agreement, and "AGREE" then shows the remaining pages. Showing the Quit page ends
 * the imprinting runs, closes the channel outputs and requests closing. The destructor turns the
 * screen saver back on.
 */
#include "app/TForm2.h"

#include "app/FirstError.h"
#include "app/LibraryLoader.h"
#include "app/StartupTables.h"
#include "controls/Dispatcher.h"
#include "controls/GridTextFormat.h"
#include "controls/MessageBox.h"
#include "controls/RichTextLoader.h"
#include "library/GridUpdate.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "platform/ScreenSaver.h"

#include <QLocale>

namespace {

// This red marks the busy caption while loading.
const Colour Red = Colour::rgb(255, 0, 0);

void setupPage(TabSheetModel& page, const char16_t* caption, Colour colour)
{
    // Captions arrive as UTF-16 literals and are converted here.
    page.setCaption(QString::fromUtf16(caption));
    page.setColour(colour);
}

} // namespace

// The Programs page receives Channels as a reference and uses it only in its handlers. The
// Imprinting page's Imprint buttons and the Control-page switch are passed in with it.
TForm2::TForm2(FormServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      NextGrid3(u"NextGrid3"_qs, StartupTables::questionnaireColumns()),
      NextGrid4(u"NextGrid4"_qs, StartupTables::pointsColumns()),
      Questionnaire(NextGrid3, NextGrid4, NxComboBox1, m_services.timers, m_services.paths),
      m_imprinting(m_services.timers),
      m_programs(ProgramsServices{m_services.dispatcher, m_services.paths, m_services.files,
                                  m_services.passphrase, Channels, m_imprinting.Button44,
                                  m_imprinting.Button45,
                                  [this] { NxPageControl1.activate(NxPageControl1.indexOf(&NxTabSheet2)); }}),
      NextGrid7(u"NextGrid7"_qs, StartupTables::referenceColumns()), Reference(NextGrid7, m_programs),
      Channels(RackServices{m_services.waveOut,
                            m_services.ticks,
                            m_services.clock,
                            m_services.dispatcher,
                            {},
                            &m_services.timers},
               channelLinks(1), channelLinks(2)),
      Grid1(Channels.controls(1).queue), Grid2(Channels.controls(2).queue)
{
    setupPage(NxTabSheet1, u"Welcome", Colour::rgb(255, 102, 102));
    setupPage(NxTabSheet7, u"Self-Check", Colour::rgb(207, 159, 255));
    setupPage(NxTabSheet3, u"Programs", Colour::rgb(73, 204, 248));
    setupPage(NxTabSheet2, u"Control", Colour::rgb(111, 255, 111));
    setupPage(NxTabSheet8, u"Frequencies", Colour::rgb(255, 184, 113));
    setupPage(NxTabSheet9, u"Imprinting", Colour::rgb(206, 206, 0));
    setupPage(NxTabSheet5, u"Training", Colour::byDefault());
    setupPage(NxTabSheet6, u"About", Colour::rgb(255, 198, 255));
    setupPage(NxTabSheet4, u"Quit", Colour::rgb(255, 255, 179));
    // Pages are added in this order, so index 0 is Welcome, which FormCreate activates.
    for (TabSheetModel* page : {&NxTabSheet1, &NxTabSheet7, &NxTabSheet3, &NxTabSheet2, &NxTabSheet8,
                                &NxTabSheet9, &NxTabSheet5, &NxTabSheet6, &NxTabSheet4})
        NxPageControl1.addPage(page);

    Label2.setCaption(u"I agree to the Conditions, License and Disclaimer:"_qs);
    Button2.setCaption(u"AGREE"_qs);
    Label3.setCaption(u"I disagree to the Conditions, License and Disclaimer:"_qs);
    Button1.setCaption(u"DISAGREE"_qs);
    ContactLine.setCaption(
        u"Zelvora Instruments \u2022 12 Sample Street, Example Town \u2022 support@example.org"_qs);
    JvRichEdit1.setReadOnly(true);

    // The points grid and both channels' queue grids exist only as data and are never shown.
    NextGrid4.setVisible(false);
    Grid1.setVisible(false);
    Grid2.setVisible(false);

    // Timer3 drives the one-time step after the busy message, 1 s later, and stays off until
    // FormCreate enables it.
    Timer3 = m_services.timers.create(u"Timer3"_qs);
    Timer3->setInterval(1000);
    Timer3->setEnabled(false);
    // The halves need the channels, so imprinting starts only after Channels is built. wire()
    // follows, connecting the form's own controls.
    m_imprinting.start(Channels, m_services.paths, m_services.dispatcher);
    wire();
}

ChannelLinks TForm2::channelLinks(int channel)
{
    const bool one = channel == 1;
    // Each link gives a channel its Imprint and "Load Selected" buttons, plus callbacks that read
    // the selection's row count and the channel's imprinting counter and stop its imprinting step
    // timer. The lambdas read these values at call time.
    return ChannelLinks{m_imprinting.imprint(channel), one ? m_programs.Button19 : m_programs.Button20,
                        [this] { return m_programs.NextGrid1.rowCount(); },
                        [this, channel] { return m_imprinting.counter(channel); },
                        [this, channel] { m_imprinting.stepTimer(channel).setEnabled(false); }};
}

TForm2::~TForm2()
{
    // Any error from FormDestroy is swallowed here.
    try {
        FormDestroy();
    } catch (...) {
        // Nothing is left to report to while the window goes.
    }
}

void TForm2::wire()
{
    Dispatcher& d = m_services.dispatcher;
    connect(&Button1, &ButtonModel::clicked, this, d.wrap([this] { Button1Click(); }));
    connect(&Button2, &ButtonModel::clicked, this, d.wrap([this] { Button2Click(); }));
    connect(Timer3.get(), &UiTimer::timer, this, d.wrap([this] { Timer3Timer(); }));

    // The self-check's and the reference's signals are routed through the dispatcher like the
    // form's own.
    SelfCheck& check = Questionnaire;
    connect(&NextGrid3, &GridModel::clicked, this, [&check, &d](int col, int row) {
        d.run([&check, col, row] { check.NextGrid3CellClick(col, row); });
    });
    connect(check.Timer4.get(), &UiTimer::timer, this, d.wrap([&check] { check.Timer4Timer(); }));
    connect(&NxComboBox1, &ComboBoxModel::indexChanged, this,
            d.wrap([&check] { check.NxComboBox1Change(); }));
    connect(&check.Button32, &ButtonModel::clicked, this, d.wrap([&check] { check.Button32Click(); }));

    FrequencyReference& ref = Reference;
    connect(&ref.Button40, &ButtonModel::clicked, this, d.wrap([&ref] { ref.Button40Click(); }));
    connect(&ref.Button41, &ButtonModel::clicked, this, d.wrap([&ref] { ref.Button41Click(); }));
    connect(&ref.Button43, &ButtonModel::clicked, this, d.wrap([&ref] { ref.Button43Click(); }));
    connect(&NextGrid7, &GridModel::clicked, this,
            [&ref, &d](int col, int row) { d.run([&ref, col, row] { ref.NextGrid7CellClick(col, row); }); });
    connect(&NextGrid7, &GridModel::doubleClicked, this, [&ref, &d](int col, int row) {
        d.run([&ref, col, row] { ref.NextGrid7CellDblClick(col, row); });
    });
    connect(&NextGrid7, &GridModel::headerClicked, this,
            [&ref, &d](int col) { d.run([&ref, col] { ref.HeaderClick(col); }); });

    // Only showing the Quit page triggers anything. Every other page change is ignored.
    connect(&NxPageControl1, &PageControlModel::pageShown, this, [this, &d](int index) {
        if (NxPageControl1.page(index) == &NxTabSheet4)
            d.run([this] { NxTabSheet4Show(); });
    });
}

// A data file that is there but cannot be read (a folder, no permission) counts as missing:
// its code, and its own error besides.
void TForm2::loadText(const QString& path, RichTextModel& box, int code)
{
    // A missing file only records its code and returns without raising. An unreadable one records
    // the code and re-raises the file error for the caller's FirstError.
    if (!m_services.paths.exists(path))
        return Startup.fail(code);
    try {
        RichTextLoader::load(m_services.paths.resolve(path), box);
    } catch (const EFileError&) {
        Startup.fail(code);
        throw;
    }
}

void TForm2::loadTable(const QString& path, GridModel& grid, int code)
{
    if (!m_services.paths.exists(path))
        return Startup.fail(code);
    // The grid update guard is held for the whole load, including when the load raises.
    const GridUpdate update(grid);
    try {
        GridTextFormat::load(m_services.paths.resolve(path), grid, 0, FileBytes::Table);
    } catch (const EFileError&) {
        Startup.fail(code);
        throw;
    }
}

void TForm2::loadPicture(const QString& path, PictureModel& picture)
{
    // A missing picture is skipped with no code recorded. A read error still propagates.
    if (m_services.paths.exists(path))
        picture.setImageData(FileBytes::read(m_services.paths.resolve(path), FileBytes::Picture));
}

// An unreadable data file ends only its own load: the remaining steps still run and its
// error is raised at the end, so the window never stays half made.
void TForm2::FormCreate()
{
    // The C locale fixes number formatting and parsing to '.' as the decimal point for the rest of
    // the program.
    QLocale::setDefault(QLocale::c());
    CustomCounter = 80000;
    // Functional is set before the loads, which record any failure through Startup.fail.
    Startup.programFunctional = true;
    Passphrase = m_services.passphrase;

    // Every page but Welcome is hidden, and so are the agreement text and buttons, until
    // Timer3Timer and "AGREE" reveal them.
    for (TabSheetModel* page : {&NxTabSheet2, &NxTabSheet3, &NxTabSheet4, &NxTabSheet5, &NxTabSheet6,
                                &NxTabSheet7, &NxTabSheet8, &NxTabSheet9})
        page->setVisible(false);
    for (ControlModel* c :
         std::initializer_list<ControlModel*>{&JvRichEdit1, &Label2, &Label3, &Button2, &Button1})
        c->setVisible(false);

    // Each load is attempted on its own, so one unreadable file does not stop the others. The
    // first error is kept for the end.
    FirstError error;
    error.attempt([this] { loadText(u"ZVdat\\AAZV5w.zvd"_qs, JvRichEdit1, 1011); });
    error.attempt([this] { loadText(u"ZVdat\\AAZV5t.zvd"_qs, JvRichEdit2, 1012); });
    error.attempt([this] { loadText(u"ZVdat\\AAZV5a.zvd"_qs, JvRichEdit3, 1013); });
    error.attempt([this] { loadTable(u"ZVdat\\AAZV5h.zvd"_qs, NextGrid3, 1021); });
    // The female questionnaire is read only on a sex change, but it must be there.
    if (!m_services.paths.exists(SelfCheck::questionnairePath(1)))
        Startup.fail(1025);
    error.attempt([this] { loadTable(u"ZVdat\\AAZV5p.zvd"_qs, NextGrid4, 1022); });
    error.attempt([this] { loadTable(u"ZVdat\\AAZV5r.zvd"_qs, NextGrid7, 1023); });
    // Both condition lists come from the same file and code. If the first load raises, the second
    // is not tried in this step.
    error.attempt([this] {
        loadTable(u"ZVdat\\AAZV5i.zvd"_qs, m_imprinting.NextGrid8, 1024);
        loadTable(u"ZVdat\\AAZV5i.zvd"_qs, m_imprinting.NextGrid9, 1024);
    });
    error.attempt([this] {
        loadPicture(u"ZVPh\\imp3.jpg"_qs, m_imprinting.Image4);
        loadPicture(u"ZVPh\\imp3.jpg"_qs, m_imprinting.Image5);
    });

    // Only a functional start-up shows Welcome, loads both channels' defaults, shows the busy
    // message, starts Timer3 and arms the channel timers. A failed start-up never starts Timer3,
    // so the agreement never appears.
    if (Startup.programFunctional) {
        NxPageControl1.activate(0);
        LdDefaults1();
        LdDefaults2();
        Label1.setCaption(u"THE PROGRAM IS BUSY LOADING...  Please wait..."_qs);
        Label1.setColour(Red);
        Timer3->setEnabled(true);
        error.attempt([this] { Channels.ArmTimers(); });
    } else {
        m_services.messages.showMessage(u"Your program is not functional : Error "_qs +
                                        QString::number(Startup.startupError));
    }
    // These run on both paths, and before the rethrow, so an error still leaves the combo at its
    // first entry and the screen saver off.
    NxComboBox1.setIndex(0);
    m_services.screenSaver.setActive(false);
    error.rethrow();
}

void TForm2::FormActivate()
{
    // A start-up that failed in FormCreate closes the window as soon as it is activated.
    if (!Startup.programFunctional)
        Q_EMIT closeRequested();
}

// A library load that raises still lets the step finish: the Welcome page shows the
// agreement and the load's error is raised at the end.
void TForm2::Timer3Timer()
{
    // The timer is disabled first, so this step runs only once.
    Timer3->setEnabled(false);
    FirstError error;
    // The library load fills the Programs page's grid and number and name lists and may record its
    // own failure in Startup.
    error.attempt([this] { Button14Click(); });

    Label1.setCaption(
        u"In order to use this Product, you have to agree to the License Agreement, Zelvora Terms "
        "and Conditions and Disclaimer as provided in the text below."_qs);
    Label1.setColour(Colour::windowText());
    Image3.setVisible(false);
    NxTabSheet4.setVisible(true);
    NxTabSheet6.setVisible(true);
    for (ControlModel* c :
         std::initializer_list<ControlModel*>{&JvRichEdit1, &Label2, &Label3, &Button2, &Button1})
        c->setVisible(true);
    // Only error 1041 gets this message. Either way, a start-up that is no longer functional
    // requests closing next.
    if (!Startup.programFunctional && Startup.startupError == 1041)
        m_services.messages.showMessage(u"Your program failed to load : Error "_qs +
                                        QString::number(Startup.startupError));
    if (!Startup.programFunctional)
        Q_EMIT closeRequested();
    // The library load's error is raised only after the agreement is shown.
    error.rethrow();
}

void TForm2::Button14Click()
{
    m_services.library.run(m_programs.NGrid1, m_programs.ComboBox1, m_programs.ComboBox2, Startup);
}

void TForm2::Button2Click()
{
    // AGREE does nothing unless start-up is functional. Quit and About were already shown by
    // Timer3Timer.
    if (!Startup.programFunctional)
        return;
    for (TabSheetModel* page :
         {&NxTabSheet2, &NxTabSheet3, &NxTabSheet5, &NxTabSheet7, &NxTabSheet8, &NxTabSheet9})
        page->setVisible(true);
}

void TForm2::Button1Click()
{
    Q_EMIT closeRequested();
}

void TForm2::NxTabSheet4Show()
{
    // Outputs are closed before the close request. Within CloseOutputs, the imprinting runs end
    // before the channels' outputs close.
    CloseOutputs();
    Q_EMIT closeRequested();
}

void TForm2::CloseOutputs()
{
    m_imprinting.end();
    Channels.CloseOutputs();
}

void TForm2::FormDestroy()
{
    // This is the counterpart of FormCreate turning the screen saver off.
    m_services.screenSaver.setActive(true);
}

void TForm2::LdDefaults1()
{
    // Defaults are loaded into the channel's live state. Each channel has its own method.
    Channels.channel(1).live().LdDefaults();
}

void TForm2::LdDefaults2()
{
    Channels.channel(2).live().LdDefaults();
}

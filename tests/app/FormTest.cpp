/*
 * Tests TForm2's start-up and page gating through FormFixture. Creation shows a busy Welcome page,
 * a single Timer3 tick loads the library and asks for agreement, and AGREE reveals the pages.
 * Missing or unreadable files each give a numbered error that closes the form. The tests also
 * check the order of closing on Quit, the screen saver, and the decimal point.
 */
#include "FormFixture.h"

#include "app/CodecLibraryLoader.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The captions are compared exactly, spacing included.
const QString Busy = u"THE PROGRAM IS BUSY LOADING...  Please wait..."_qs;
const QString Agreement =
    u"In order to use this Product, you have to agree to the License Agreement, Zelvora "
    "Terms and Conditions and Disclaimer as provided in the text below."_qs;

// Collects the captions of the visible pages in page order.
QStringList visibleTabs(const TForm2& form)
{
    QStringList out;
    for (int i = 0; i < form.NxPageControl1.count(); ++i)
        if (form.NxPageControl1.page(i)->visible())
            out.append(form.NxPageControl1.page(i)->caption());
    return out;
}

} // namespace

// Before the timer ticks, only Welcome is visible and the library has not run, yet every start-up
// file is already loaded into its component.
TEST(Form, StartsBusyThenAsksForAgreementThenShowsEveryPage)
{
    FormFixture fx;
    TForm2& form = fx.created();
    EXPECT_TRUE(fx.errors.errors.isEmpty());
    EXPECT_TRUE(fx.messages.messages.isEmpty());
    EXPECT_EQ(form.Label1.caption(), Busy);
    EXPECT_EQ(form.Label1.colour(), Colour::rgb(255, 0, 0));
    EXPECT_EQ(visibleTabs(form), QStringList{u"Welcome"_qs});
    EXPECT_EQ(form.NxPageControl1.activeIndex(), 0);
    EXPECT_TRUE(form.Image3.visible());
    EXPECT_FALSE(form.Button2.visible());
    EXPECT_FALSE(form.JvRichEdit1.visible());
    EXPECT_EQ(form.CustomCounter, 80000);
    EXPECT_EQ(form.Passphrase, u"KT580917"_qs);
    EXPECT_EQ(form.NxComboBox1.text(), u"Male"_qs);
    EXPECT_EQ(fx.screenSaver.calls, std::vector<bool>{false});
    EXPECT_EQ(form.Grid1.rowCount(), 6);
    EXPECT_EQ(form.Grid2.cell(0, 5), u"852"_qs);
    EXPECT_EQ(fx.library.runs, 0);

    // What the files held reached their components.
    EXPECT_TRUE(form.JvRichEdit1.html());
    EXPECT_TRUE(form.JvRichEdit1.source().contains(u"Conditions"_qs));
    EXPECT_EQ(form.JvRichEdit2.source(), u"Training text"_qs);
    EXPECT_EQ(form.NextGrid3.rowCount(), 2);
    EXPECT_EQ(form.NextGrid4.cell(3, 0), u"-5"_qs);
    EXPECT_EQ(form.NextGrid7.cell(1, 1), u"Virus, general"_qs);
    EXPECT_EQ(form.imprinting().NextGrid8.rowCount(), 2);
    EXPECT_EQ(form.imprinting().NextGrid9.cell(1, 0), u"728"_qs);
    EXPECT_EQ(form.imprinting().Image4.imageData(), QByteArray("picture bytes"));
    EXPECT_EQ(form.imprinting().Image5.imageData(), QByteArray("picture bytes"));

    // With every file present, activation does not close the form; compare the missing-file test,
    // where it does.
    form.FormActivate();
    EXPECT_EQ(fx.closes, 0);

    ASSERT_TRUE(fx.timer3().enabled());
    EXPECT_EQ(fx.timer3().interval(), 1000);
    // The first tick runs the library once. A second fire reports nothing run, because the timer
    // stops after one tick.
    fx.timer3().fire();
    EXPECT_EQ(fx.library.runs, 1);
    EXPECT_FALSE(fx.timer3().fire()); // runs once
    EXPECT_EQ(form.Label1.caption(), Agreement);
    EXPECT_EQ(form.Label1.colour(), Colour::windowText());
    // After the load, only Welcome, About and Quit show until AGREE is clicked.
    EXPECT_EQ(visibleTabs(form), (QStringList{u"Welcome"_qs, u"About"_qs, u"Quit"_qs}));
    EXPECT_FALSE(form.Image3.visible());
    for (const ControlModel* c : std::initializer_list<const ControlModel*>{
             &form.JvRichEdit1, &form.Label2, &form.Label3, &form.Button2, &form.Button1})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(form.programs().NGrid1.rowCount(), 1);
    EXPECT_EQ(form.programs().ComboBox2.items(), QStringList{u"Sample"_qs});
    EXPECT_TRUE(fx.messages.messages.isEmpty());
    EXPECT_EQ(fx.closes, 0);

    // AGREE reveals all nine pages but leaves Welcome active.
    form.Button2.click();
    EXPECT_EQ(visibleTabs(form),
              (QStringList{u"Welcome"_qs, u"Self-Check"_qs, u"Programs"_qs, u"Control"_qs, u"Frequencies"_qs,
                           u"Imprinting"_qs, u"Training"_qs, u"About"_qs, u"Quit"_qs}));
    EXPECT_EQ(form.NxPageControl1.activeIndex(), 0);

    // A second AGREE click emits no change signal from the page control, so the reveal happens
    // only once.
    QSignalSpy again(&form.NxPageControl1, &ControlModel::changed);
    form.Button2.click();
    EXPECT_EQ(again.count(), 0);
    EXPECT_EQ(fx.closes, 0);
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

// Captions and colours are checked on a form that was never created, so they are set at
// construction.
TEST(Form, TabsKeepTheirOrderCaptionsAndColours)
{
    FormFixture fx;
    const TForm2& form = fx.form();
    const struct {
        const char16_t* caption;
        Colour colour;
    } expected[] = {{u"Welcome", Colour::rgb(255, 102, 102)},     {u"Self-Check", Colour::rgb(207, 159, 255)},
                    {u"Programs", Colour::rgb(73, 204, 248)},     {u"Control", Colour::rgb(111, 255, 111)},
                    {u"Frequencies", Colour::rgb(255, 184, 113)}, {u"Imprinting", Colour::rgb(206, 206, 0)},
                    {u"Training", Colour::byDefault()},           {u"About", Colour::rgb(255, 198, 255)},
                    {u"Quit", Colour::rgb(255, 255, 179)}};
    ASSERT_EQ(form.NxPageControl1.count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.NxPageControl1.page(i)->caption(), QString::fromUtf16(expected[i].caption));
        EXPECT_EQ(form.NxPageControl1.page(i)->colour(), expected[i].colour) << i;
    }
}

// DISAGREE after the load asks for the window to close.
TEST(Form, DisagreeCloses)
{
    FormFixture fx;
    TForm2& form = fx.created();
    fx.timer3().fire();
    form.Button1.click();
    EXPECT_EQ(fx.closes, 1);
}

// Each file maps to its own code. The message appears at creation, but closing waits for
// FormActivate. Timer3 stays off, so the library is never loaded and AGREE reveals nothing.
TEST(Form, EachMissingStartupFileGivesItsCodeAndClosesOnActivation)
{
    const struct {
        const char16_t* file;
        int code;
    } cases[] = {{u"ZVdat/AAZV5w.zvd", 1011}, {u"ZVdat/AAZV5t.zvd", 1012}, {u"ZVdat/AAZV5a.zvd", 1013},
                 {u"ZVdat/AAZV5h.zvd", 1021}, {u"ZVdat/AAZV5p.zvd", 1022}, {u"ZVdat/AAZV5r.zvd", 1023},
                 {u"ZVdat/AAZV5i.zvd", 1024}, {u"ZVdat/AAZV5f.zvd", 1025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        FormFixture fx;
        fx.remove(QString::fromUtf16(c.file));
        TForm2& form = fx.created();
        EXPECT_EQ(fx.messages.messages,
                  QStringList{u"Your program is not functional : Error "_qs + QString::number(c.code)});
        EXPECT_FALSE(form.Startup.programFunctional);
        EXPECT_EQ(form.Startup.startupError, c.code);
        EXPECT_FALSE(fx.timer3().enabled());
        EXPECT_TRUE(form.Label1.caption().isEmpty());
        EXPECT_EQ(form.Grid1.rowCount(), 0);
        EXPECT_EQ(form.NxComboBox1.text(), u"Male"_qs);
        EXPECT_EQ(fx.screenSaver.calls, std::vector<bool>{false});
        EXPECT_EQ(fx.closes, 0);
        form.FormActivate();
        EXPECT_EQ(fx.closes, 1);
        form.Button2.click(); // a hidden AGREE would do nothing anyway
        EXPECT_EQ(visibleTabs(form), QStringList{u"Welcome"_qs});
    }
}

// With 1012 and 1023 both due, only one message appears and it carries 1023. Files after the first
// missing one are still read.
TEST(Form, SeveralMissingFilesReportTheLastInTableOrderAndEveryFileIsTried)
{
    FormFixture fx;
    fx.remove(u"ZVdat/AAZV5t.zvd"_qs);
    fx.remove(u"ZVdat/AAZV5r.zvd"_qs);
    TForm2& form = fx.created();
    EXPECT_EQ(fx.messages.messages, QStringList{u"Your program is not functional : Error 1023"_qs});
    EXPECT_EQ(form.imprinting().NextGrid8.rowCount(), 2); // loaded after the first missing one
    EXPECT_FALSE(form.JvRichEdit3.source().isEmpty());
}

// A missing library does not stop creation. The failure shows on the tick, and it closes right
// away without waiting for activation.
TEST(Form, MissingLibraryShowsTheLoadingLineThenReports1041AndCloses)
{
    FormFixture fx;
    fx.remove(u"ZVdat/AAZV5q.zvp"_qs);
    TForm2& form = fx.created();
    EXPECT_EQ(form.Label1.caption(), Busy);
    EXPECT_TRUE(fx.messages.messages.isEmpty());
    fx.timer3().fire();
    EXPECT_EQ(fx.messages.messages, QStringList{u"Your program failed to load : Error 1041"_qs});
    EXPECT_EQ(fx.closes, 1);
    EXPECT_EQ(form.programs().NGrid1.rowCount(), 0);
    form.Button2.click();
    EXPECT_EQ(visibleTabs(form), (QStringList{u"Welcome"_qs, u"About"_qs, u"Quit"_qs}));
}

// A missing picture leaves the images empty without making the program non-functional.
TEST(Form, MissingImprintingPictureIsNoError)
{
    FormFixture fx;
    fx.remove(u"ZVPh/imp3.jpg"_qs);
    TForm2& form = fx.created();
    EXPECT_TRUE(form.Startup.programFunctional);
    EXPECT_TRUE(fx.messages.messages.isEmpty());
    EXPECT_TRUE(form.imprinting().Image4.imageData().isEmpty());
    EXPECT_TRUE(form.imprinting().Image5.imageData().isEmpty());
    EXPECT_TRUE(fx.timer3().enabled());
}

// Renaming the folder to another letter case must still find both the start-up files and the
// library.
TEST(Form, DataFolderIsFoundInEitherLetterCase)
{
    FormFixture fx;
    QDir(fx.dir.path()).rename(u"ZVdat"_qs, u"ZVDat"_qs);
    TForm2& form = fx.created();
    EXPECT_TRUE(fx.messages.messages.isEmpty());
    fx.timer3().fire();
    EXPECT_EQ(form.programs().NGrid1.rowCount(), 1);
}

// A loader that throws is reported once through the error presenter and is not rerun on the next
// tick; the agreement step still follows.
TEST(Form, ALibraryLoadThatRaisesIsShownOnceAndTheWelcomePageStillFinishes)
{
    FormFixture fx;
    fx.library.raise = "Cell does not decrypt";
    TForm2& form = fx.created();
    fx.timer3().fire();
    fx.timer3().fire();
    EXPECT_EQ(fx.errors.errors, QStringList{u"Cell does not decrypt"_qs});
    EXPECT_EQ(fx.library.runs, 1);
    EXPECT_EQ(form.Label1.caption(), Agreement);
    EXPECT_TRUE(form.Button2.visible());
    EXPECT_EQ(fx.closes, 0);
    form.Button2.click();
    EXPECT_EQ(visibleTabs(form).size(), 9);
}

// A folder in the file's place gives "Is a directory", and a write-only mode gives "Permission
// denied". Either way the file counts as missing, with one error text naming its path and ending
// in that reason.
TEST(Form, AStartupFileThatCannotBeReadCountsAsMissingAndItsReasonIsShown)
{
    struct Case {
        const char16_t* file;
        int code;
        bool permission; // unreadable by its mode instead of being a folder
    };
    std::vector<Case> cases = {{u"ZVdat/AAZV5t.zvd", 1012, false}, {u"ZVdat/AAZV5r.zvd", 1023, false}};
    // Root can read the file despite its mode, so that case runs only for other users.
    if (::geteuid() != 0) // the mode does not stop root
        cases.push_back({u"ZVdat/AAZV5w.zvd", 1011, true});
    for (const Case& c : cases) {
        const QString file = QString::fromUtf16(c.file);
        SCOPED_TRACE(file.toStdString());
        FormFixture fx;
        if (c.permission) {
            // The owner keeps write permission but loses read permission.
            QFile(fx.dir.filePath(file)).setPermissions(QFileDevice::WriteOwner);
        } else {
            fx.remove(file);
            QDir(fx.dir.path()).mkpath(file);
        }
        TForm2& form = fx.created();
        EXPECT_EQ(fx.messages.messages,
                  QStringList{u"Your program is not functional : Error "_qs + QString::number(c.code)});
        ASSERT_EQ(fx.errors.errors.size(), 1);
        EXPECT_TRUE(fx.errors.errors[0].contains(fx.dir.filePath(file))) << fx.errors.errors[0].toStdString();
        EXPECT_TRUE(
            fx.errors.errors[0].endsWith(c.permission ? u"Permission denied"_qs : u"Is a directory"_qs));
        EXPECT_EQ(form.imprinting().NextGrid9.rowCount(), 2); // every file is still tried
        EXPECT_FALSE(fx.timer3().enabled());
        form.FormActivate();
        EXPECT_EQ(fx.closes, 1);
    }
}

// Uses the real CodecLibraryLoader with a folder in place of the library file. The result is 1041,
// an error ending in the path and the reason, and a close; Programs stays hidden after AGREE.
TEST(Form, ALibraryFileThatCannotBeReadIsError1041AndCloses)
{
    FormFixture fx;
    fx.remove(u"ZVdat/AAZV5q.zvp"_qs);
    QDir(fx.dir.path()).mkpath(u"ZVdat/AAZV5q.zvp"_qs);
    CodecLibraryLoader library(DataPaths(fx.dir.path()), u"KT580917"_qs);
    // The form is built by hand to plug in the real loader while reusing the fixture's other
    // fakes; closes are counted locally.
    TForm2 form(FormServices{DataPaths(fx.dir.path()), fx.dispatcher, fx.timers, fx.messages, library,
                             fx.screenSaver, u"KT580917"_qs, fx.waveOut, fx.manualTicks, fx.clock, fx.files});
    int closes = 0;
    QObject::connect(&form, &TForm2::closeRequested, [&closes] { ++closes; });
    fx.dispatcher.run([&form] { form.FormCreate(); });
    fx.timer3().fire();
    EXPECT_EQ(fx.messages.messages, QStringList{u"Your program failed to load : Error 1041"_qs});
    ASSERT_EQ(fx.errors.errors.size(), 1);
    EXPECT_TRUE(fx.errors.errors[0].endsWith(u"AAZV5q.zvp\". Is a directory"_qs))
        << fx.errors.errors[0].toStdString();
    EXPECT_EQ(closes, 1);
    form.Button2.click();
    EXPECT_FALSE(form.NxTabSheet3.visible());
}

namespace {

// Records each CloseOutputs call and the close count at that moment, so a test can tell whether
// outputs close before the close request. `closes` must point at a counter before CloseOutputs is
// called.
class RecordingForm : public TForm2 {
public:
    using TForm2::TForm2;
    int closedOutputs = 0;
    int closesSeenWhenOutputsClosed = -1;
    int* closes = nullptr;

protected:
    void CloseOutputs() override
    {
        ++closedOutputs;
        closesSeenWhenOutputsClosed = *closes;
    }
};

} // namespace

// Activating index 8 before the tick is refused because Quit is still hidden. After the tick,
// index 6 leaves the form open. Index 8 then closes the outputs while no close has been requested
// yet, and asks to close exactly once.
TEST(Form, QuitPageClosesTheOutputsThenTheWindow)
{
    FormFixture fx;
    RecordingForm form(fx.services());
    int closes = 0;
    form.closes = &closes;
    QObject::connect(&form, &TForm2::closeRequested, [&] { ++closes; });
    form.FormCreate();
    form.NxPageControl1.activate(8); // hidden: refused
    EXPECT_EQ(form.closedOutputs, 0);
    fx.timers.timer(u"Timer3"_qs)->fire();
    form.NxPageControl1.activate(6); // About: nothing to do
    EXPECT_EQ(closes, 0);
    form.NxPageControl1.activate(8);
    EXPECT_EQ(form.closedOutputs, 1);
    EXPECT_EQ(form.closesSeenWhenOutputsClosed, 0);
    EXPECT_EQ(closes, 1);
}

// The screen saver is turned off at creation and turned back on by the destructor.
TEST(Form, DestructionLetsTheScreenSaverRunAgain)
{
    FormFixture fx;
    fx.created();
    fx.destroyForm();
    EXPECT_EQ(fx.screenSaver.calls, (std::vector<bool>{false, true}));
}

// The German locale uses a comma as its separator. After creation, the default QLocale both reads
// and writes 528.5 with a point.
TEST(Form, DecimalSeparatorIsAPointWhateverTheLocale)
{
    FormFixture fx;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fx.created();
    EXPECT_EQ(QLocale().toDouble(u"528.5"_qs), 528.5);
    EXPECT_EQ(QLocale().toString(528.5), u"528.5"_qs);
}

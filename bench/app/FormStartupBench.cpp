// Start-up of the form without widgets: window creation with its data files, and the
// deferred step with the library load. On the runtime folder of the build when it exists
// (the sample data set), else on a generated folder of the same shape.
#include "app/CodecLibraryLoader.h"
#include "app/LocalClock.h"
#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "controls/ErrorPresenter.h"
#include "controls/FileDialogs.h"
#include "controls/MessageBox.h"
#include "controls/UiTimer.h"
#include "platform/ManualTickSource.h"
#include "platform/ScreenSaver.h"
#include "platform/VirtualWaveOut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Overrides setActive with an empty body, so the forms made here never change the system screen
// saver.
class NoScreenSaver : public ScreenSaver {
public:
    void setActive(bool) override {}
};

// Writes the UTF-16 little-endian mark FF FE and then the string's UTF-16 units as they lie in
// memory, two bytes per unit, which is why the length is text.size() * 2.
void writeGrid(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A folder like the shipped one: ten pages of conditions, 600 programs, 300 reference lines.
QString generatedRuntime(QTemporaryDir& dir)
{
    QDir root(dir.path());
    root.mkpath(u"ZVdat"_qs);
    // One RTF body of 400 bold-led lines, written unchanged to each of the three files below.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < 400; ++i)
        rtf += "\\b Clause \\b0 of the conditions of use, license and disclaimer, line " +
               QByteArray::number(i) + "\\par\n";
    rtf += "}";
    for (const char* name : {"AAZV5w.zvd", "AAZV5t.zvd", "AAZV5a.zvd"}) {
        QFile f(root.filePath(u"ZVdat/"_qs + QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
    }
    QString questions, points, reference, conditions, library;
    // Questions and points are both numbered 1 to 40, so each point row shares its number with a
    // question row.
    for (int i = 1; i <= 40; ++i) {
        questions +=
            QStringLiteral("%1,Question %1?,Yes,False,No,False,Rarely,False,,False,,False,\r\n").arg(i);
        points += QStringLiteral("%1,,,5,,-3,,0,,0,,0,0\r\n").arg(i);
    }
    // Both %1 take i * 7, so i = 3 gives the line "21.5,Application number 21".
    for (int i = 1; i <= 300; ++i)
        reference += QStringLiteral("%1.5,Application number %1\r\n").arg(i * 7);
    for (int i = 1; i <= 60; ++i)
        conditions += QStringLiteral("Condition %1,%2\r\n").arg(i).arg(i * 11);
    // Each program row holds the number r + 1, then ten times it padded to five digits (r = 4
    // gives "5,00050,Program 5,..."), then 60 flags, then ",18.0,6".
    for (int r = 0; r < 600; ++r) {
        library += QStringLiteral("%1,%2,Program %1,Description of program %1")
                       .arg(r + 1)
                       .arg(10 * (r + 1), 5, 10, QChar(u'0'));
        // A flag is True when a % 7 == 0, that is for a = 0, 7, ..., 56: nine of the 60.
        for (int a = 0; a < 60; ++a)
            library += a % 7 == 0 ? u",True"_qs : u",False"_qs;
        library += u",18.0,6\r\n"_qs;
    }
    writeGrid(root.filePath(u"ZVdat/AAZV5h.zvd"_qs), questions);
    writeGrid(root.filePath(u"ZVdat/AAZV5p.zvd"_qs), points);
    writeGrid(root.filePath(u"ZVdat/AAZV5r.zvd"_qs), reference);
    writeGrid(root.filePath(u"ZVdat/AAZV5i.zvd"_qs), conditions);
    writeGrid(root.filePath(u"ZVdat/AAZV5q.zvp"_qs), library);
    // The files live in dir, so they last only as long as the QTemporaryDir passed in.
    return dir.path();
}

QString runtimeFolder(QTemporaryDir& dir)
{
    // The build's folder is used only when it holds a ZVdat subfolder; otherwise a generated copy
    // is made in dir.
    const QString shipped = QStringLiteral(ZELVORA_RUNTIME_DIR);
    return QFileInfo::exists(shipped + u"/ZVdat"_qs) ? shipped : generatedRuntime(dir);
}

// Members are built in declaration order: dir must exist before paths calls runtimeFolder, and
// paths and errors before library and dispatcher.
struct Bench {
    QTemporaryDir dir;
    DataPaths paths{runtimeFolder(dir)};
    RecordingErrorPresenter errors;
    Dispatcher dispatcher{errors};
    ManualUiTimerFactory timers;
    RecordingMessageBox messages;
    CodecLibraryLoader library{paths, u"KT580917"_qs};
    NoScreenSaver screenSaver;
    VirtualWaveOutDevices waveOut;
    LocalClock clock;
    ScriptedFileDialogs files;

    // Each call gives a new form over the same shared services, and each form gets its own
    // ManualTickSource from the factory.
    std::unique_ptr<TForm2> form()
    {
        return std::make_unique<TForm2>(
            FormServices{paths, dispatcher, timers, messages, library, screenSaver, u"KT580917"_qs, waveOut,
                         [] { return std::make_unique<ManualTickSource>(); }, clock, files});
    }
};

void BM_FormCreate(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        auto form = b.form();
        form->FormCreate();
        benchmark::DoNotOptimize(form->NextGrid7.rowCount());
    }
    // Checked once after all iterations: any recorded message box or error fails the run instead
    // of reporting a time.
    if (!b.messages.messages.isEmpty() || !b.errors.errors.isEmpty())
        state.SkipWithError("the start-up files are incomplete");
}
BENCHMARK(BM_FormCreate)->Unit(benchmark::kMillisecond);

void BM_DeferredLibraryLoad(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        // Form creation is left out of the timing, so only the deferred step is measured.
        state.PauseTiming();
        auto form = b.form();
        form->FormCreate();
        state.ResumeTiming();
        // Fires by hand the timer the form made under the name Timer3, running the deferred step
        // inside the timed part.
        b.timers.timer(u"Timer3"_qs)->fire();
        benchmark::DoNotOptimize(form->programs().NGrid1.rowCount());
        // Holds the row count of the last iteration only.
        state.counters["programs"] = form->programs().NGrid1.rowCount();
    }
    if (!b.messages.messages.isEmpty() || !b.errors.errors.isEmpty())
        state.SkipWithError("the library did not load");
}
BENCHMARK(BM_DeferredLibraryLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Runs an imprinting sequence on channel 1 of the real form, through the ALSA "default"
// device: usage play_imprinting RUNTIME_FOLDER [FREQUENCY]. The form is made as the
// program makes it (real UI timers, tick threads and sound output, without a window);
// "Imprint" is pressed half a second after start-up, and the program ends 31 seconds
// later. Each message of the sequence is printed with its time from the press. Exit
// status 0 when the run finished without an error.
#include "app/LibraryLoader.h"
#include "app/LocalClock.h"
#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "controls/FileDialogs.h"
#include "controls/MessageBox.h"
#include "controls/QtUiTimer.h"
#include "platform/AlsaWaveOut.h"
#include "platform/ScreenSaver.h"
#include "platform/ThreadTickSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

class StderrPresenter : public ErrorPresenter, public MessageBox {
public:
    void showError(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        ++count;
    }
    void showMessage(const QString& text) override { showError(text); }
    int count = 0;
};

// The library is not needed for imprinting.
class NoLibrary : public LibraryLoader {
public:
    void run(GridModel&, ComboBoxModel&, ComboBoxModel&, StartupStatus&) override {}
};

class NoScreenSaver : public ScreenSaver {
public:
    void setActive(bool) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_imprinting RUNTIME_FOLDER [FREQUENCY]\n");
        return 2;
    }
    const QString frequency = argc > 2 ? QString::fromLocal8Bit(argv[2]) : u"1000"_qs;

    AlsaWaveOutDevices waveOut;
    if (waveOut.deviceCount() == 0) {
        std::fprintf(stderr, "no ALSA default device\n");
        return 1;
    }
    StderrPresenter presenter;
    Dispatcher dispatcher(presenter);
    QtUiTimerFactory timers;
    NoLibrary library;
    NoScreenSaver screenSaver;
    LocalClock clock;
    ScriptedFileDialogs files;
    const TickSourceFactory ticks = [] { return std::make_unique<ThreadTickSource>(); };
    TForm2 form(FormServices{DataPaths(QString::fromLocal8Bit(argv[1])), dispatcher, timers, presenter,
                             library, screenSaver, QString(), waveOut, ticks, clock, files});
    dispatcher.run([&] { form.FormCreate(); });
    if (!form.Startup.programFunctional)
        return 1;

    ImprintingHalf& half = form.imprinting().half(1);
    QElapsedTimer sincePress;
    QObject::connect(&half.messages, &ControlModel::changed, &app, [&] {
        if (!half.messages.text().isEmpty())
            std::printf("%6.2f s  %s\n", sincePress.nsecsElapsed() / 1e9, qPrintable(half.messages.text()));
    });
    QTimer::singleShot(500, &app, [&] {
        half.frequencyEdit.edit(frequency);
        sincePress.start();
        form.imprinting().Button44.click();
        std::printf("%6.2f s  Imprint pressed at %s Hz\n", 0.0, qPrintable(frequency));
    });
    QTimer::singleShot(500 + 31000, &app, [&] {
        dispatcher.run([&] { form.NxTabSheet4Show(); });
        app.quit();
    });
    app.exec();
    std::fflush(stdout);
    return presenter.count == 0 && half.messages.text() == QLatin1String("Finished Imprinting") ? 0 : 1;
}

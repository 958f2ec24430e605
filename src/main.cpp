/*
 * Starts the generator's window. main first lets StandardOptions answer its options, then sets the
 * application's locale, style and font, chooses the data folder from the command line and makes it
 * the current folder. It then builds the services the form needs, hands them to TForm2 by
 * reference, shows MainWindow and runs the Qt event loop. Every service is a local of main, so all
 * of them outlive the form and window that use them. TimedLibraryLoader sits between the form and
 * the real loader and reports how long the library load took.
 */
#include "app/CodecLibraryLoader.h"
#include "app/DataFolderMessages.h"
#include "app/LocalClock.h"
#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "controls/ErrorNotices.h"
#include "controls/QtUiTimer.h"
#include "library/Passphrase.h"
#include "platform/AlsaWaveOut.h"
#include "platform/DBusScreenSaver.h"
#include "platform/DataFolder.h"
#include "platform/FileError.h"
#include "platform/StandardOptions.h"
#include "platform/ThreadTickSource.h"
#include "ui/ErrorNoticeView.h"
#include "ui/MainWindow.h"
#include "ui/PlayProbe.h"
#include "ui/QtDialogs.h"
#include "ui/StartupProbe.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QLocale>
#include <QStyleFactory>

#include <cstdio>
#include <optional>

namespace {

// Times the library load for the start-up probe.
class TimedLibraryLoader : public LibraryLoader {
public:
    TimedLibraryLoader(LibraryLoader& load, StartupProbe& probe) : m_load(load), m_probe(probe) {}
    // Passes the call on unchanged, then reports the elapsed nanoseconds and the library's row
    // count to the probe; if the load throws, nothing is reported.
    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status) override
    {
        QElapsedTimer clock;
        clock.start();
        m_load.run(library, numbers, names, status);
        m_probe.libraryLoaded(clock.nsecsElapsed(), library.rowCount());
    }

private:
    LibraryLoader& m_load;
    StartupProbe& m_probe;
};

const char* const Usage = "usage: zelvora [--data DIR]\n"
                          "Starts the two-channel generator.\n"
                          "  --data DIR  run on the data folder DIR (the folder that holds ZVdat)\n"
                          "Without --data: the current folder when it holds ZVdat, else the user's folder\n"
                          "$XDG_DATA_HOME/zelvora (~/.local/share/zelvora), made from the installed copy.\n";

// The data folder the command line and the environment name. When there is none, says why
// on standard error (and in a message box when the folder is at fault) and sets the exit
// status: 2 for a wrong command line, 1 for a missing folder.
std::optional<DataFolder> chooseDataFolder(const QStringList& arguments, QtDialogs& dialogs, int& status)
{
    // Only --data is known: any other option, or any positional argument, gives exit status 2 with
    // the usage text.
    QCommandLineParser parser;
    const QCommandLineOption data(u"data"_qs, u"the data folder"_qs, u"DIR"_qs);
    parser.addOption(data);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        // A bad option brings its own error text; otherwise the fault is the first positional
        // argument.
        const QString why = parser.errorText().isEmpty()
                                ? u"unexpected argument \"%1\""_qs.arg(parser.positionalArguments().value(0))
                                : parser.errorText();
        std::fprintf(stderr, "zelvora: %s\n%s", qPrintable(why), Usage);
        status = 2;
        return std::nullopt;
    }
    try {
        return DataFolder::choose(DataFolder::fromProcess(parser.value(data)));
    } catch (const EFileError& e) {
        std::fprintf(stderr, "zelvora: %s\n", e.what());
        dialogs.showError(QString::fromUtf8(e.what()));
        status = 1;
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before QApplication is made; when it returns a value, the process ends with that value.
    if (const std::optional<int> done = StandardOptions::answer(argc, argv, "zelvora", Usage))
        return *done;
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(StandardOptions::version()));
    QApplication::setDesktopFileName(u"zelvora"_qs);
    // With the C locale as default, QLocale-based number texts use a dot as decimal separator
    // whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    // Fusion is used when it is available; otherwise the platform's default style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // A bold 13-pixel font, from the first listed family that is available, becomes the default
    // for all widgets.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(13);
    font.setBold(true);
    QApplication::setFont(font);

    StartupProbe probe;
    QtDialogs dialogs;
    int status = 0;
    const std::optional<DataFolder> folder = chooseDataFolder(QApplication::arguments(), dialogs, status);
    if (!folder)
        return status;
    // Relative paths anywhere in the program start from the data folder.
    QDir::setCurrent(folder->path());
    const DataPaths paths(folder->path());
    DataFolderMessages messages(dialogs, folder->path());
    ErrorNotices notices;
    ErrorNoticeView noticeView(notices);
    Dispatcher dispatcher(notices);
    QtUiTimerFactory timers;
    const QString passphrase = Passphrase::fromEnvironment();
    CodecLibraryLoader libraryLoad(paths, passphrase);
    TimedLibraryLoader timedLoad(libraryLoad, probe);
    DBusScreenSaver screenSaver;
    AlsaWaveOutDevices waveOut;
    LocalClock clock;
    const TickSourceFactory ticks = [] { return std::make_unique<ThreadTickSource>(); };

    // The form holds references to the locals above, which is why they are declared before it and
    // destroyed after it.
    TForm2 form(FormServices{paths, dispatcher, timers, messages, timedLoad, screenSaver, passphrase, waveOut,
                             ticks, clock, dialogs});
    MainWindow window(form);
    noticeView.setParentWindow(&window);
    // FormCreate runs through the dispatcher, which was built on the notices that noticeView
    // shows, and it runs before the window is shown.
    dispatcher.run([&] { form.FormCreate(); });
    dialogs.setParentWindow(&window);
    // Both probes are set up before show() and live until app.exec() returns.
    probe.watch(&window);
    PlayProbe play(form);
    window.show();
    return app.exec();
}

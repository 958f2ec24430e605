#include "app/CodecLibraryLoader.h"
#include "app/LocalClock.h"
#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "controls/QtUiTimer.h"
#include "library/Passphrase.h"
#include "platform/AlsaWaveOut.h"
#include "platform/DBusScreenSaver.h"
#include "platform/ThreadTickSource.h"
#include "ui/MainWindow.h"
#include "ui/PlayProbe.h"
#include "ui/QtDialogs.h"
#include "ui/StartupProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLocale>
#include <QStyleFactory>

namespace {

// Times the library load for the start-up probe.
class TimedLibraryLoader : public LibraryLoader {
public:
    TimedLibraryLoader(LibraryLoader& load, StartupProbe& probe) : m_load(load), m_probe(probe) {}
    void run(GridModel& library, ComboBoxModel& numbers, ComboBoxModel& names, StartupStatus& status) override
    {
        QElapsedTimer clock;
        clock.start();
        m_load.run(library, numbers, names, status);
        m_probe.libraryLoaded(clock.nsecsElapsed());
    }

private:
    LibraryLoader& m_load;
    StartupProbe& m_probe;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(13);
    font.setBold(true);
    QApplication::setFont(font);

    StartupProbe probe;
    QtDialogs dialogs;
    Dispatcher dispatcher(dialogs);
    QtUiTimerFactory timers;
    const DataPaths paths; // the current directory
    const QString passphrase = Passphrase::fromEnvironment();
    CodecLibraryLoader libraryLoad(paths, passphrase);
    TimedLibraryLoader timedLoad(libraryLoad, probe);
    DBusScreenSaver screenSaver;
    AlsaWaveOutDevices waveOut;
    LocalClock clock;
    const TickSourceFactory ticks = [] { return std::make_unique<ThreadTickSource>(); };

    TForm2 form(FormServices{paths, dispatcher, timers, dialogs, timedLoad, screenSaver, passphrase, waveOut,
                             ticks, clock});
    MainWindow window(form);
    dispatcher.run([&] { form.FormCreate(); });
    dialogs.setParentWindow(&window);
    probe.watch(&window);
    PlayProbe play(form);
    window.show();
    return app.exec();
}

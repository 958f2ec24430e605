/*
 * Reports start-up timings on stdout when ZELVORA_STARTUP_PROBE is exactly "1". It prints the time
 * from process start, read from /proc, to the watched window's first paint, then the library load
 * time with the program count, after which the application quits.
 */
#include "ui/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

StartupProbe::StartupProbe() : m_enabled(qEnvironmentVariable("ZELVORA_STARTUP_PROBE") == u"1")
{}

double StartupProbe::sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    // Returns -1 when /proc cannot be read or the line has too few fields.
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name in parentheses (which may hold blanks).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void StartupProbe::watch(QWidget* window)
{
    if (m_enabled)
        window->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the first paint only; the filter is removed so later paints skip it.
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        watched->removeEventFilter(this);
        // Queued: runs once this paint is done.
        QTimer::singleShot(0, this, [] {
            std::printf("window shown: %.1f ms after process start\n", sinceProcessStart());
            std::fflush(stdout);
        });
    }
    return false;
}

void StartupProbe::libraryLoaded(qint64 nanoseconds, int programs)
{
    if (!m_enabled)
        return;
    std::printf("library load: %.2f ms, %d programs\n", static_cast<double>(nanoseconds) / 1e6, programs);
    std::fflush(stdout);
    // The quit is queued, so the caller finishes before the event loop ends.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

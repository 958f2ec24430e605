#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Measures start-up when the environment asks for it (ZELVORA_STARTUP_PROBE=1): prints
// how long after the process started the window was first painted, and how long the
// library load took with the number of programs it loaded, then ends the program. Otherwise it does nothing.
// UI thread only.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    StartupProbe();

    bool enabled() const { return m_enabled; }
    // Watches for the window's first paint.
    void watch(QWidget* window);
    // The library load took nanoseconds and loaded programs; the measurement is done.
    void libraryLoaded(qint64 nanoseconds, int programs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Milliseconds from the start of the process (its start time in /proc) to now.
    static double sinceProcessStart();

    bool m_enabled;
    bool m_painted = false;
};

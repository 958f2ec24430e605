#pragma once

#include "export/SoundExport.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>

class QThread;

// What the window exports: the rows of each channel's queue (the eleven step columns; no
// rows: the channel stays silent), what each is called in a message ("the selection",
// "channel 1's queue"), and the file.
struct ExportOrder {
    std::array<QList<QStringList>, 2> queues;
    std::array<QString, 2> names;
    SoundExport::Request request;
};

// Runs one SoundExport on a thread of its own, so the window stays responsive, and reports
// its progress and its end. The export's engine, threads and file live on that thread;
// this object only starts, cancels and hears back.
//
// UI thread only (the thread that made it): start(), cancel(), running(); the signals
// arrive there. Destroying it while an export runs cancels the export and waits for it
// (which leaves nothing behind).
class BackgroundExport : public QObject {
    Q_OBJECT
public:
    explicit BackgroundExport(QObject* parent = nullptr);
    ~BackgroundExport() override;

    // Starts the export; ignored while one runs.
    void start(const ExportOrder& order);
    // Asks the running export to stop; it ends with finished(false, true, …) and leaves
    // no file and no temporary.
    void cancel();
    bool running() const { return m_thread != nullptr; }
    // Waits for the running export to end (tests and the destructor).
    void wait();

Q_SIGNALS:
    // percent 0..100; secondsLeft an estimate, -1 before there is one.
    void progressed(int percent, int secondsLeft);
    // ok: the file is in place. message: why not ("" when cancelled).
    void finished(bool ok, bool cancelled, const QString& message);

private:
    void report(int64_t done, int64_t expected);
    void ended(bool ok, bool cancelled, const QString& message);

    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_lastPercent{-1};
    QElapsedTimer m_clock; // written before the thread starts, read by it
};

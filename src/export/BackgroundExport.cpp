/*
 * Runs an export on a QThread made by each start(): the thread builds the queues from the order,
 * runs SoundExport::run with a cancel flag and a progress callback, and posts its outcome back as
 * a queued call to ended(). Progress from report() is posted the same way, so progressed() and
 * finished() are emitted on the thread that owns this object. A non-null m_thread is what
 * running() reports and what blocks a second start(); wait() joins the thread and deletes it.
 */
#include "export/BackgroundExport.h"

#include "export/ExportError.h"

#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr int exportNiceness = 5;
}

BackgroundExport::BackgroundExport(QObject* parent) : QObject(parent)
{}

BackgroundExport::~BackgroundExport()
{
    // Cancelling first keeps wait() from blocking for the whole export.
    cancel();
    wait();
}

void BackgroundExport::start(const ExportOrder& order)
{
    if (m_thread)
        return;
    // Reset before the thread exists; m_lastPercent at -1 makes the first report always signal.
    m_cancel = false;
    m_lastPercent = -1;
    m_clock.start();
    m_thread = QThread::create([this, order] {
        // Below the UI thread, and so are the render threads, which take this thread's
        // niceness: the window goes first when the cores are busy.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), exportNiceness);
        bool ok = false;
        QString message;
        try {
            QueueExport queues; // on this thread: its ticks are posted to and handled here
            bool any = false;
            // Channels are numbered 1 and 2 for setQueue(), while the order's arrays are indexed 0
            // and 1; an empty channel is left unset.
            for (int ch = 1; ch <= 2; ++ch) {
                if (order.queues[ch - 1].isEmpty())
                    continue;
                queues.setQueue(ch, order.queues[ch - 1], order.names[ch - 1]);
                any = true;
            }
            if (!any)
                throw EExportError(
                    (u"Cannot export "_qs + order.request.path + u": there are no steps to export"_qs)
                        .toStdString());
            ExportControl control;
            control.cancel = &m_cancel;
            control.progress = [this](int64_t done, int64_t expected) { report(done, expected); };
            const SoundExport::Result result = SoundExport::run(queues, order.request, control);
            // A normal return counts as success unless SoundExport reports it as cancelled.
            ok = !result.cancelled;
        } catch (const std::exception& e) {
            message = QString::fromStdString(e.what());
        }
        // Cancelled means no success and no exception; an error carries its message.
        const bool cancelled = !ok && message.isEmpty();
        // Queued to this object's thread, so ended() and its signals run there after the thread
        // body has returned.
        QMetaObject::invokeMethod(
            this, [this, ok, cancelled, message] { ended(ok, cancelled, message); }, Qt::QueuedConnection);
    });
    m_thread->start();
}

void BackgroundExport::report(int64_t done, int64_t expected)
{
    // Export thread: a signal only when the percentage moves.
    const int percent = static_cast<int>(std::min<int64_t>(99, done * 100 / expected));
    // exchange() stores and compares in one step, so a percentage is signalled only when it moves.
    if (percent == m_lastPercent.exchange(percent))
        return;
    const qint64 ms = m_clock.elapsed();
    // Linear estimate: after 10 s with 25 of 100 done, 10000 × 75 / 25 / 1000 = 30 seconds left;
    // -1 until something is done.
    const int left = done > 0 && percent > 0
                         ? static_cast<int>(double(ms) * double(expected - done) / double(done) / 1000.0)
                         : -1;
    QMetaObject::invokeMethod(
        this, [this, percent, left] { Q_EMIT progressed(percent, left); }, Qt::QueuedConnection);
}

void BackgroundExport::ended(bool ok, bool cancelled, const QString& message)
{
    // Joins and deletes the finished thread first, so running() is false when finished() arrives
    // and a new start() is accepted.
    wait();
    if (ok)
        Q_EMIT progressed(100, 0);
    Q_EMIT finished(ok, cancelled, message);
}

void BackgroundExport::cancel()
{
    m_cancel = true;
}

void BackgroundExport::wait()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

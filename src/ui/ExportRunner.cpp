/*
 * Runs one export from a page. exportFrom opens the Export dialog, and its accepted signal calls
 * begin, which turns the choice into an ExportOrder, reads the chosen channels' rows and starts
 * the background job. The job's progressed and finished signals then drive a progress dialog and,
 * on failure, the error presenter. m_path holds the file name in native form and is shared by the
 * progress label and every message. Both dialogs delete themselves on close, and their QPointer
 * members then read null.
 */
#include "ui/ExportRunner.h"

#include "controls/ErrorPresenter.h"
#include "ui/ExportDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

ExportRunner::ExportRunner(FileDialogs& files, ErrorPresenter& errors, QWidget* window)
    : QObject(window), m_files(files), m_errors(errors), m_window(window)
{
    connect(&m_job, &BackgroundExport::progressed, this, &ExportRunner::progressed);
    connect(&m_job, &BackgroundExport::finished, this, &ExportRunner::finished);
}

ExportRunner::~ExportRunner() = default; // the job cancels and waits for a running export

void ExportRunner::exportFrom(const ExportSource& source)
{
    // A request that comes while the job runs or the dialog is open is ignored, so at most one
    // export is set up at a time.
    if (m_job.running() || m_dialog)
        return;
    m_dialog = new ExportDialog(source.what, m_files, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The source is captured by value, so its row readers still exist when Export is pressed after
    // exportFrom has returned.
    connect(m_dialog, &QDialog::accepted, this, [this, source] { begin(source, m_dialog->choice()); });
    m_dialog->open();
}

void ExportRunner::begin(const ExportSource& source, const ExportChoice& choice)
{
    // The native form is only for text shown to the user; the request keeps choice.path as given.
    m_path = QDir::toNativeSeparators(choice.path);
    ExportOrder order;
    order.request.path = choice.path;
    order.request.settings = choice.settings;
    if (choice.manifest) {
        const QFileInfo file(choice.path);
        // The manifest sits next to the file, with the same complete base name and a .csv suffix:
        // "/out/take.1.mp3" gives "/out/take.1.csv".
        order.request.manifest = file.path() + u'/' + file.completeBaseName() + u".csv"_qs;
    }
    try {
        for (int ch = 1; ch <= 2; ++ch) {
            // channels is a bit set: 1 takes channel 1, 2 takes channel 2, and 3 takes both.
            if (!(choice.channels & ch))
                continue;
            // rows is read only now and may throw with the reason; the catch reports it before any
            // progress dialog exists.
            order.queues[ch - 1] = source.rows(ch);
            order.names[ch - 1] = source.name(ch);
            if (order.queues[ch - 1].isEmpty())
                throw std::runtime_error((order.names[ch - 1] + u" is empty"_qs).toStdString());
        }
    } catch (const std::exception& e) {
        m_errors.showError(u"Cannot export "_qs + m_path + u": "_qs + QString::fromStdString(e.what()));
        return;
    }
    m_progress = new QProgressDialog(u"Exporting "_qs + m_path + u"…"_qs, u"Cancel"_qs, 0, 100, m_window);
    m_progress->setObjectName(u"exportProgress"_qs);
    m_progress->setWindowTitle(u"Export"_qs);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    // Auto close and reset are off, so the dialog stays at 100 until finished closes it with the
    // job's outcome.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel only asks the job to stop; the dialog closes when finished arrives.
    connect(m_progress, &QProgressDialog::canceled, &m_job, &BackgroundExport::cancel);
    m_progress->setValue(0);
    m_job.start(order);
}

void ExportRunner::progressed(int percent, int secondsLeft)
{
    if (!m_progress)
        return;
    m_progress->setValue(percent);
    // A negative count means no estimate; 125 seconds gives ", about 2 min 5 s left".
    const QString left =
        secondsLeft < 0 ? QString()
        : secondsLeft < 60
            ? QStringLiteral(", about %1 s left").arg(secondsLeft)
            : QStringLiteral(", about %1 min %2 s left").arg(secondsLeft / 60).arg(secondsLeft % 60);
    // For example, "Exporting C:\a.wav…" over "40%, about 12 s left".
    m_progress->setLabelText(QStringLiteral("Exporting %1…\n%2%%3").arg(m_path).arg(percent).arg(left));
}

void ExportRunner::finished(bool ok, bool cancelled, const QString& message)
{
    if (m_progress)
        m_progress->close();
    // Success and cancel need no message once the progress dialog is closed.
    if (ok || cancelled)
        return;
    // The exporter's texts name the file ("Cannot write …"); the engine's name the queue.
    m_errors.showError(message.contains(m_path) ? message
                                                : u"Cannot export "_qs + m_path + u": "_qs + message);
}

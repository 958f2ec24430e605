#pragma once

#include "export/BackgroundExport.h"
#include "ui/ExportDialog.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>

class ErrorPresenter;
class FileDialogs;
class QWidget;

// Where an Export… button takes its steps from: the rows of channel 1 or 2 (throws a
// std::exception with the reason when there are none to be had), and what they are called
// in the dialog's caption and in messages.
struct ExportSource {
    QString what;                                        // "the selection", "the queues"
    std::function<QList<QStringList>(int channel)> rows; // read when the user presses Export
    std::function<QString(int channel)> name;            // "channel 1's queue"
};

// Export… of a page: opens the Export dialog; on "Export" takes the steps of the chosen
// channels, starts a BackgroundExport and shows its progress (percent, time left, Cancel)
// in a window-modal progress dialog, so the window keeps working; a failure is shown by
// the error presenter with the file and the reason. One export at a time. UI thread only.
class ExportRunner : public QObject {
    Q_OBJECT
public:
    ExportRunner(FileDialogs& files, ErrorPresenter& errors, QWidget* window);
    ~ExportRunner() override;

    void exportFrom(const ExportSource& source);

    // For tests and screenshots: the open dialogs (null when none) and the job.
    ExportDialog* dialog() const { return m_dialog; }
    QProgressDialog* progress() const { return m_progress; }
    BackgroundExport& job() { return m_job; }

private:
    void begin(const ExportSource& source, const ExportChoice& choice);
    void progressed(int percent, int secondsLeft);
    void finished(bool ok, bool cancelled, const QString& message);

    FileDialogs& m_files;
    ErrorPresenter& m_errors;
    QWidget* m_window;
    BackgroundExport m_job;
    QString m_path;
    QPointer<ExportDialog> m_dialog;
    QPointer<QProgressDialog> m_progress;
};

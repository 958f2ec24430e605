#pragma once

#include "export/ExportFormat.h"

#include <QDialog>

class FileDialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the user chose in the Export dialog.
struct ExportChoice {
    QString path;
    ExportSettings settings;
    int channels = 3; // 1, 2, or 3 for both channels as one stereo file
    bool manifest = false;
};

// The Export dialog: the file (typed, or chosen with "Browse…" through the file dialog
// service), the format, its quality (MP3 and Opus), the sample rate (only the rates the
// format takes), which channels, and whether a manifest of the steps goes beside the file.
// It says that a lossy format does not keep the tone exact, and keeps "Export" disabled
// while the choice cannot be written, saying why. The widgets are named for tests
// (exportFile, exportBrowse, exportFormat, exportQuality, exportRate, exportChannels,
// exportManifest, exportNote, exportProblem). UI thread only.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // what: the caption's subject ("the selection", "the queues").
    ExportDialog(const QString& what, FileDialogs& files, QWidget* parent = nullptr);

    ExportChoice choice() const;

private:
    void formatChanged();
    void update();
    void browse();

    FileDialogs& m_files;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QComboBox* m_format;
    QSpinBox* m_quality;
    QComboBox* m_rate;
    QComboBox* m_channels;
    QCheckBox* m_manifest;
    QLabel* m_note;
    QLabel* m_problem;
    QPushButton* m_ok;
};

#pragma once

#include <QWidget>

class ChannelControls;
class ControlPagePanel;
class ErrorPresenter;
class ExportRunner;
class FileDialogs;
class QPushButton;
class MonitorFrame;
class QHBoxLayout;
class QPlainTextEdit;

// The Control page: the panels of channel 1 (left) and channel 2 (right) on a dark
// instrument front, and under them the read-only "NOTES:" box with the operating notes.
// Everything shown follows the models of the two ChannelControls; the user's actions go
// to them. The form wires the page in with
//     new ControlPage(form.channelControls(1), form.channelControls(2))
// UI thread only.
class ControlPage : public QWidget {
    Q_OBJECT
public:
    ControlPage(ChannelControls& channel1, ChannelControls& channel2, QWidget* parent = nullptr);

    ControlPagePanel* panel(int channel) const;
    // The screens into which the monitor displays of a channel (1 or 2) are put.
    MonitorFrame* oscilloscope(int channel) const;
    MonitorFrame* spectrum(int channel) const;
    QPlainTextEdit* notes() const { return m_notes; }

    // Adds "Export…" beside the notes: each channel's queue as it stands, or both, into a
    // sound file (ExportRunner). Once.
    void addExport(FileDialogs& files, ErrorPresenter& errors);
    ExportRunner* exporter() const { return m_exporter; }

    // The operating notes, one per line.
    static QString notesText();

private:
    ControlPagePanel* m_panels[2] = {};
    QPlainTextEdit* m_notes = nullptr;
    ChannelControls* m_channels[2] = {};
    QHBoxLayout* m_notesRow = nullptr;
    ExportRunner* m_exporter = nullptr;
};

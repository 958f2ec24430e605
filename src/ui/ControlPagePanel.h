#pragma once

#include <QFrame>

class ButtonModel;
class ChannelControls;
class MonitorFrame;
class QLayout;
class QPushButton;

// One channel's panel of the Control page: a dark bezel with a border in the channel's
// colour (channel 1 red, channel 2 blue) holding every visible control of the channel,
// each bound to its model in ChannelControls: the status and Sweep LEDs, the five LED
// readouts, the screens of the oscilloscope and the spectrum, the five live spins with
// their Zero and Set buttons, the Wave switch with its LED and Set button, the transport
// buttons with Apo-Set and the estimated-end box. The hidden controls (queue, registers,
// Mod switch and LED, Clear Freq) get no widget. A control that greys out while it has the
// keyboard focus (Start once pressed) leaves the focus with the panel, and the first of
// its row to wake up takes it back: the focus stays where the user acted. UI thread only.
class ControlPagePanel : public QFrame {
    Q_OBJECT
public:
    explicit ControlPagePanel(ChannelControls& controls, QWidget* parent = nullptr);

    MonitorFrame* oscilloscope() const { return m_oscilloscope; }
    MonitorFrame* spectrum() const { return m_spectrum; }
    QColor borderColour() const;

    // The size of each monitor screen, in pixels.
    static constexpr QSize MonitorScreen{224, 96};

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* header();
    QLayout* readouts();
    QLayout* liveControls();
    QLayout* transport();
    QLayout* estimatedEnd();
    QPushButton* button(ButtonModel& model, int minimumWidth);
    void keepFocus(QWidget* lost);

    ChannelControls& m_c;
    MonitorFrame* m_oscilloscope = nullptr;
    MonitorFrame* m_spectrum = nullptr;
    QList<QPushButton*> m_transport;
    QList<QWidget*> m_focusBack; // what takes the focus back from the panel once enabled
};

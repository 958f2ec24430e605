#pragma once

#include <QFrame>

class QPainter;

// The screen of one monitor display of a channel (its oscilloscope or its spectrum): a
// black screen with a green graticule and a small legend, blank until the
// display that draws into it is put in with setDisplay(). The screen is at least the size
// it is made with and grows with the room the layout gives it. UI thread only.
class MonitorFrame : public QFrame {
    Q_OBJECT
public:
    MonitorFrame(const QString& name, const QString& legend, QSize screen, QWidget* parent = nullptr);

    // Puts display into the screen, filling it; the frame takes it. A display already
    // there is deleted.
    void setDisplay(QWidget* display);
    QWidget* display() const { return m_display; }

    // The screen every monitor display draws on: the background, and with drawGrid a
    // dotted graticule of 8 x 4 fields in the grid colour, its horizontal mid line solid
    // when midLine is set.
    static void paintScreen(QPainter& p, const QRectF& screen, const QColor& background, const QColor& grid,
                            bool drawGrid, bool midLine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_legend;
    QWidget* m_display = nullptr;
};

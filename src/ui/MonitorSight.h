#pragma once

#include <QObject>

class QWidget;
class TMMDisplay;

// Tells a monitor display whether its view can be seen: not before the view is first
// shown, not while it or a page it is on is hidden, not while its window is minimised.
// The display's connector stops feeding a display nobody sees (TMMDisplay::Seen). Owned by
// the view. UI thread only.
class MonitorSight : public QObject {
public:
    MonitorSight(QWidget* view, TMMDisplay* display);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update(bool shown);

    QWidget* m_view;
    TMMDisplay* m_display;
    QWidget* m_window = nullptr; // whose state changes are watched
};

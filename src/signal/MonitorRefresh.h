#pragma once

#include <QObject>

#include <memory>
#include <vector>

class Dispatcher;
class TMMConnector;
class UiTimer;

// The one refresh of the monitor displays: while at least one connector runs, a UI timer
// of Interval ms calls Trigger() on each running connector, through the dispatcher; when
// the last one stops, the timer stops. An error in a refresh goes to the dispatcher's
// presenter and stops the timer until a connector starts again. Nothing here
// handles other events inside a pass. UI thread only.
class MonitorRefresh : public QObject {
public:
    static constexpr int Interval = 25; // ms

    MonitorRefresh(std::unique_ptr<UiTimer> timer, Dispatcher& dispatcher, QObject* parent = nullptr);
    ~MonitorRefresh() override;

    // A connector that started or stopped; adding twice or removing one not there does
    // nothing.
    void add(TMMConnector* connector);
    void remove(TMMConnector* connector);
    bool running() const;
    // One pass: the timer's handler.
    void refresh();

    UiTimer& timer() { return *m_timer; }

private:
    std::unique_ptr<UiTimer> m_timer;
    Dispatcher& m_dispatcher;
    std::vector<TMMConnector*> m_running;
};

/*
 * Keeps a list of running connectors and one UI timer. The timer is on while the list is non-empty
 * and no pass has failed since the last add. Each tick calls Trigger() on every listed connector
 * through the dispatcher.
 */
#include "signal/MonitorRefresh.h"

#include "controls/Dispatcher.h"
#include "controls/UiTimer.h"
#include "signal/TMMConnector.h"

#include <algorithm>

MonitorRefresh::MonitorRefresh(std::unique_ptr<UiTimer> timer, Dispatcher& dispatcher, QObject* parent)
    : QObject(parent), m_timer(std::move(timer)), m_dispatcher(dispatcher)
{
    m_timer->setEnabled(false);
    m_timer->setInterval(Interval);
    connect(m_timer.get(), &UiTimer::timer, this, &MonitorRefresh::refresh);
}

MonitorRefresh::~MonitorRefresh()
{
    m_timer->setEnabled(false);
}

void MonitorRefresh::add(TMMConnector* connector)
{
    if (std::find(m_running.begin(), m_running.end(), connector) == m_running.end())
        m_running.push_back(connector);
    // This also restarts a timer that a failed pass stopped, even when the connector was already
    // listed.
    if (!m_timer->enabled())
        m_timer->setEnabled(true);
}

void MonitorRefresh::remove(TMMConnector* connector)
{
    std::erase(m_running, connector);
    if (m_running.empty())
        m_timer->setEnabled(false);
}

bool MonitorRefresh::running() const
{
    return m_timer->enabled();
}

void MonitorRefresh::refresh()
{
    // A copy: a refresh may stop a connector.
    const std::vector<TMMConnector*> pass = m_running;
    for (TMMConnector* c : pass) {
        if (!m_dispatcher.run([c] { c->Trigger(); })) {
            // The list is kept, so the next add() turns the timer back on for every connector
            // still in it.
            m_timer->setEnabled(false); // until a connector starts again
            return;
        }
    }
}

/*
 * UiTimer stores its interval and enabled state and calls the subclass's restart() whenever either
 * really changes. ManualUiTimer fires only on request, and its factory remembers each timer by
 * name through a QPointer.
 */
#include "controls/UiTimer.h"

UiTimer::UiTimer(QString name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

void UiTimer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    restart();
}

void UiTimer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restart();
}

bool ManualUiTimer::fire()
{
    if (!enabled())
        return false;
    Q_EMIT timer();
    return true;
}

std::unique_ptr<UiTimer> ManualUiTimerFactory::create(const QString& name)
{
    auto t = std::make_unique<ManualUiTimer>(name);
    m_timers[name] = t.get();
    return t;
}

ManualUiTimer* ManualUiTimerFactory::timer(const QString& name) const
{
    const auto it = m_timers.find(name);
    // A later create() under the same name replaces the entry, and a destroyed timer reads back as
    // nullptr.
    return it == m_timers.end() ? nullptr : it->second.data();
}

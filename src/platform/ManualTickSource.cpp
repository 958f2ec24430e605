/*
 * Stores the tick function for arm() and calls it from fire(). An interval or function that is
 * unusable leaves it disarmed and uncounted.
 */
#include "platform/ManualTickSource.h"

void ManualTickSource::arm(int intervalMs, Tick tick)
{
    disarm();
    if (intervalMs <= 0 || !tick)
        return;
    m_tick = std::move(tick);
    m_interval = intervalMs;
    ++m_arms;
}

void ManualTickSource::disarm()
{
    m_tick = nullptr;
    m_interval = 0;
}

int ManualTickSource::fire(int count)
{
    int fired = 0;
    for (; fired < count && m_tick; ++fired)
        m_tick();
    return fired;
}

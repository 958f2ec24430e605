/*
 * Start opens and runs the trigger, Stop only halts it, and Close halts and shuts it, notifying
 * once.
 */
#include "app/IdleMonitorTrigger.h"

void IdleMonitorTrigger::Start()
{
    m_open = true;
    m_running = true;
}

void IdleMonitorTrigger::Stop()
{
    m_running = false;
}

void IdleMonitorTrigger::Close()
{
    if (!m_open)
        return;
    m_running = false;
    m_open = false;
    if (OnClose)
        OnClose(*this);
}

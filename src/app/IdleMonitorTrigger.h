#pragma once

#include <functional>

// Stands where a channel's monitor trigger (MMTrigger1 / MMTrigger2) belongs: the channel
// starts it with its sound and stops it at a pause hold and at the end, and the Quit page
// closes it. It feeds no display. Starting a started trigger, stopping a stopped one and
// closing a closed one do nothing. UI thread.
class IdleMonitorTrigger {
public:
    using NotifyEvent = std::function<void(IdleMonitorTrigger& sender)>;

    void Start();
    void Stop();
    // Stops a running trigger and closes it; OnClose fires when it had been opened.
    void Close();

    bool Running() const { return m_running; }
    bool IsOpen() const { return m_open; }

    NotifyEvent OnClose;

private:
    bool m_open = false;
    bool m_running = false;
};

#pragma once

#include "platform/TickSource.h"

// A tick source driven by hand, for tests: fire() calls the tick function on the caller's
// thread, as the timer thread would. Single-threaded.
class ManualTickSource : public TickSource {
public:
    void arm(int intervalMs, Tick tick) override;
    void disarm() override;

    // Calls the tick count times if armed; returns how many were called.
    int fire(int count = 1);

    bool armed() const { return static_cast<bool>(m_tick); }
    int interval() const { return m_interval; } // of the current arming; 0 when disarmed
    int armCount() const { return m_arms; }     // arm() calls that armed

private:
    Tick m_tick;
    int m_interval = 0;
    int m_arms = 0;
};

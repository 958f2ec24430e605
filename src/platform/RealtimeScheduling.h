#pragma once

#include <atomic>

// Real-time scheduling for the threads that feed the sound device, so that busy processes
// beside the program cannot keep them from the device. A thread asks for round-robin
// scheduling at a modest priority: directly where the process may (privileges or an
// RLIMIT_RTPRIO allowance), otherwise through the desktop's RealtimeKit service on the
// system D-Bus. Where neither grants it, the thread goes on at normal priority; the
// refusal is remembered and not asked again. Any thread.
class RealtimeScheduling {
public:
    enum class Grant { None, Direct, RealtimeKit };

    explicit RealtimeScheduling(int priority = 10) : m_priority(priority) {}

    // Asks for the calling thread; says how it was granted.
    Grant promoteCurrentThread();
    // How the last thread that asked was served.
    Grant lastGrant() const { return m_last.load(); }

private:
    bool direct(int priority);
    bool realtimeKit();

    const int m_priority;
    std::atomic<bool> m_refused{false};
    std::atomic<Grant> m_last{Grant::None};
};

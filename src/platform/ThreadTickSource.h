#pragma once

#include "platform/TickSource.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Ticks from a thread of its own, at absolute deadlines (start + k x interval), so the
// period does not drift with the time each tick takes. A thread that falls behind by more
// than a whole interval starts counting again from now. Owner's thread for arm/disarm.
class ThreadTickSource : public TickSource {
public:
    ThreadTickSource() = default;
    ~ThreadTickSource() override;

    void arm(int intervalMs, Tick tick) override;
    void disarm() override;

    // Ticks called since construction; any thread.
    uint64_t fired() const { return m_fired.load(); }

private:
    void run(int intervalMs, Tick tick);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::thread m_thread;
    std::atomic<uint64_t> m_fired{0};
};

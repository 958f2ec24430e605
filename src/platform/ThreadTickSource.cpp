/*
 * Each arm() starts one worker thread. The worker waits on a condition variable until the next
 * deadline or a quit request, then calls the tick with the lock released. disarm() sets the quit
 * flag under the mutex, wakes the worker and joins it, so arm() and the destructor both stop any
 * earlier thread first.
 */
#include "platform/ThreadTickSource.h"

#include <pthread.h>

#include <chrono>
#include <system_error>

ThreadTickSource::~ThreadTickSource()
{
    disarm();
}

void ThreadTickSource::arm(int intervalMs, Tick tick)
{
    disarm();
    if (intervalMs <= 0 || !tick)
        return;
    m_quit = false;
    try {
        m_thread = std::thread([this, intervalMs, tick = std::move(tick)] {
            pthread_setname_np(pthread_self(), "zv-tick");
            run(intervalMs, tick);
        });
    } catch (const std::system_error&) {
        throw EOutOfResources("Not enough timers available");
    }
}

void ThreadTickSource::disarm()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ThreadTickSource::run(int intervalMs, Tick tick)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(intervalMs);
    auto due = Clock::now() + period;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_wake.wait_until(lock, due, [this] { return m_quit; }))
            return;
        // The tick runs unlocked, so disarm() can set m_quit meanwhile; the next wait sees it.
        lock.unlock();
        tick();
        m_fired.fetch_add(1);
        lock.lock();
        due += period;
        const auto now = Clock::now();
        // Example with a 10 ms period: due was 100 and the tick ended at 125. due becomes 110, and
        // 125 > 120 moves it to 135. Had it ended at 115, due stays 110 and the next tick fires at
        // once.
        if (now > due + period)
            due = now + period;
    }
}

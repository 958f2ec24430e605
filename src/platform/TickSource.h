#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

// The run time's error for a system resource that cannot be had. Any thread.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A periodic tick: once armed, it calls its tick function every interval until disarmed,
// on a thread of its own (or, for a source driven by hand, on the thread that fires it).
// arm() and disarm() are called from one owning thread.
class TickSource {
public:
    using Tick = std::function<void()>;

    virtual ~TickSource() = default;
    // Starts ticking every intervalMs milliseconds (re-arming an armed source). Throws
    // EOutOfResources when no timer can be had.
    virtual void arm(int intervalMs, Tick tick) = 0;
    // Stops ticking; once it returns, no tick call is running or will come.
    virtual void disarm() = 0;
};

// Makes the tick source of one timer; the program's makes thread sources, a test's manual ones.
using TickSourceFactory = std::function<std::unique_ptr<TickSource>()>;

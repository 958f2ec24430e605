#pragma once

#include "platform/TickSource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class Dispatcher;
class NoticeWindow;

// A periodic timer whose ticks are handled on the thread that created it (the UI thread).
// The tick source counts and posts: at most 10 ticks wait to be handled, further ones are
// dropped, so a busy UI thread gets the waiting ones back to back afterwards and loses
// the rest. OnTimer runs through the Dispatcher; an error it raises is shown and the
// timer goes on.
//
// Setting Enabled, Interval (to a new value) or OnTimer (always) re-arms: the pending
// ticks are dropped and a new period starts at once, also from inside OnTimer. Nothing is
// armed while Interval is 0, Enabled is clear or OnTimer is unassigned.
//
// Threads: everything on the creating thread; the tick source's thread only counts and
// posts.
class TMMHiTimer {
public:
    using TimerEvent = std::function<void(TMMHiTimer& sender)>;
    static constexpr int MaxPending = 10;

    TMMHiTimer(std::unique_ptr<TickSource> source, Dispatcher& dispatcher);
    ~TMMHiTimer();
    TMMHiTimer(const TMMHiTimer&) = delete;
    TMMHiTimer& operator=(const TMMHiTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue);
    int Interval() const { return FInterval; } // milliseconds
    void SetInterval(int aValue);
    void SetOnTimer(TimerEvent aValue);
    bool HasOnTimer() const { return static_cast<bool>(FOnTimer); }

    bool Armed() const { return FTimerID != 0; }
    int PendingTicks() const { return FMessageCount.load(); }
    uint64_t DroppedTicks() const { return FDropped.load(); }
    // Handles the ticks posted so far, now.
    void DeliverPosted();
    TickSource& Source() { return *FSource; }

private:
    void ReArm();
    void Disarm();
    void Tick(uint64_t id);    // tick source's thread
    void Deliver(uint64_t id); // creating thread

    std::unique_ptr<TickSource> FSource;
    Dispatcher& FDispatcher;
    std::unique_ptr<NoticeWindow> FHandle; // where the posted notices arrive
    bool FEnabled = true;
    int FInterval = 1000;
    TimerEvent FOnTimer;
    std::atomic<int> FMessageCount{0};
    std::atomic<uint64_t> FDropped{0};
    uint64_t FTimerID = 0;
    uint64_t FArms = 0;
};

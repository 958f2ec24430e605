/*
 * Runs OnTimer on the creating thread for ticks that a TickSource produces on its own thread. Tick
 * reserves a slot in FMessageCount and posts a notice through the NoticeWindow carrying the id of
 * the current arming. Deliver then drops ids of ended armings and calls the handler through the
 * Dispatcher. Every setter that changes something calls ReArm, which always disarms first and arms
 * again only with a positive interval, Enabled set and a handler assigned.
 */
#include "signal/TMMHiTimer.h"

#include "controls/Dispatcher.h"
#include "signal/NoticeWindow.h"

namespace {

const QEvent::Type kTickEvent = NoticeWindow::registerKind();

} // namespace

TMMHiTimer::TMMHiTimer(std::unique_ptr<TickSource> source, Dispatcher& dispatcher)
    : FSource(std::move(source)), FDispatcher(dispatcher),
      FHandle(std::make_unique<NoticeWindow>([this](QEvent::Type, uint64_t id) { Deliver(id); }))
{}

TMMHiTimer::~TMMHiTimer()
{
    // With the handler cleared and Enabled false, the check inside Deliver's dispatched call can
    // no longer reach OnTimer.
    FOnTimer = nullptr;
    FEnabled = false;
    Disarm();
}

void TMMHiTimer::SetEnabled(bool aValue)
{
    if (aValue == FEnabled)
        return;
    FEnabled = aValue;
    ReArm();
}

void TMMHiTimer::SetInterval(int aValue)
{
    if (aValue == FInterval)
        return;
    FInterval = aValue;
    ReArm();
}

void TMMHiTimer::SetOnTimer(TimerEvent aValue)
{
    FOnTimer = std::move(aValue);
    ReArm();
}

void TMMHiTimer::Disarm()
{
    FSource->disarm(); // no tick is running or will come once this returns
    FHandle->removePosted(kTickEvent);
    FMessageCount.store(0);
    FTimerID = 0;
}

void TMMHiTimer::ReArm()
{
    Disarm();
    if (FInterval <= 0 || !FEnabled || !FOnTimer)
        return;
    // Each arming gets a fresh nonzero id; after two armings FArms is 2, so a tick still carrying
    // id 1 is ignored by Deliver.
    const uint64_t id = ++FArms;
    FTimerID = id;
    try {
        FSource->arm(FInterval, [this, id] { Tick(id); });
    } catch (...) {
        FTimerID = 0;
        throw;
    }
}

void TMMHiTimer::Tick(uint64_t id)
{
    // The compare-and-swap loop lets concurrent ticks never raise the count past MaxPending; with
    // 10 pending, the tick only counts in FDropped.
    int pending = FMessageCount.load();
    do {
        if (pending >= MaxPending) {
            FDropped.fetch_add(1);
            return;
        }
    } while (!FMessageCount.compare_exchange_weak(pending, pending + 1));
    FHandle->post(kTickEvent, id);
}

void TMMHiTimer::Deliver(uint64_t id)
{
    if (id != FTimerID)
        return; // from an arming that has ended
    // Enabled and the handler are checked again at call time, since either may have changed after
    // the tick was posted.
    FDispatcher.run([this] {
        if (FOnTimer && FEnabled)
            FOnTimer(*this);
    });
    if (id == FTimerID) // a re-arm inside the handler has already cleared the count
        FMessageCount.fetch_sub(1);
}

void TMMHiTimer::DeliverPosted()
{
    // Each queued tick notice is handed synchronously to Deliver.
    FHandle->sendPosted(kTickEvent);
}

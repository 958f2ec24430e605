#include "signal/TMMHiTimer.h"

#include "controls/Dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

const QEvent::Type kTickEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct TickEvent : QEvent {
    explicit TickEvent(uint64_t id) : QEvent(kTickEvent), id(id) {}
    uint64_t id;
};

} // namespace

// Receives the posted ticks on the thread that created the timer.
class TimerTickWindow : public QObject {
public:
    explicit TimerTickWindow(TMMHiTimer& owner) : m_owner(owner) {}

    bool event(QEvent* e) override
    {
        if (e->type() != kTickEvent)
            return QObject::event(e);
        m_owner.Deliver(static_cast<TickEvent*>(e)->id);
        return true;
    }

private:
    TMMHiTimer& m_owner;
};

TMMHiTimer::TMMHiTimer(std::unique_ptr<TickSource> source, Dispatcher& dispatcher)
    : FSource(std::move(source)), FDispatcher(dispatcher), FHandle(std::make_unique<TimerTickWindow>(*this))
{}

TMMHiTimer::~TMMHiTimer()
{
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
    QCoreApplication::removePostedEvents(FHandle.get(), kTickEvent);
    FMessageCount.store(0);
    FTimerID = 0;
}

void TMMHiTimer::ReArm()
{
    Disarm();
    if (FInterval <= 0 || !FEnabled || !FOnTimer)
        return;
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
    int pending = FMessageCount.load();
    do {
        if (pending >= MaxPending) {
            FDropped.fetch_add(1);
            return;
        }
    } while (!FMessageCount.compare_exchange_weak(pending, pending + 1));
    QCoreApplication::postEvent(FHandle.get(), new TickEvent(id));
}

void TMMHiTimer::Deliver(uint64_t id)
{
    if (id != FTimerID)
        return; // from an arming that has ended
    FDispatcher.run([this] {
        if (FOnTimer && FEnabled)
            FOnTimer(*this);
    });
    if (id == FTimerID) // a re-arm inside the handler has already cleared the count
        FMessageCount.fetch_sub(1);
}

void TMMHiTimer::DeliverPosted()
{
    QCoreApplication::sendPostedEvents(FHandle.get(), kTickEvent);
}

#include "controls/Dispatcher.h"
#include "platform/ManualTickSource.h"
#include "platform/ThreadTickSource.h"
#include "signal/TMMHiTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A timer on a source fired by hand; ticks reach OnTimer when the posted ones are delivered.
class HiTimer : public ::testing::Test {
protected:
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher{presenter};
    ManualTickSource* source = new ManualTickSource;
    TMMHiTimer timer{std::unique_ptr<TickSource>(source), dispatcher};
    int ticks = 0;

    void count()
    {
        timer.SetOnTimer([this](TMMHiTimer&) { ++ticks; });
    }
};

} // namespace

TEST_F(HiTimer, NothingIsArmedWithoutIntervalEnabledAndHandler)
{
    timer.SetInterval(100);
    EXPECT_FALSE(source->armed()); // no OnTimer yet
    count();
    EXPECT_TRUE(source->armed());
    EXPECT_EQ(source->interval(), 100);
    timer.SetInterval(0);
    EXPECT_FALSE(source->armed());
    timer.SetInterval(100);
    timer.SetEnabled(false);
    EXPECT_FALSE(source->armed());
    timer.SetEnabled(true);
    timer.SetOnTimer(nullptr);
    EXPECT_FALSE(source->armed());
}

TEST_F(HiTimer, TenTicksWaitAtMostAndArriveBackToBack)
{
    timer.SetInterval(100);
    count();
    source->fire(30); // 3 s of ticks while the UI thread is busy
    EXPECT_EQ(timer.PendingTicks(), 10);
    EXPECT_EQ(timer.DroppedTicks(), 20u);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(timer.PendingTicks(), 0);
    source->fire(1);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 11);
}

TEST_F(HiTimer, ANewIntervalRestartsAndDropsPendingTicks)
{
    timer.SetInterval(100);
    count();
    const int arms = source->armCount();
    timer.SetInterval(100); // the same value: nothing happens
    EXPECT_EQ(source->armCount(), arms);
    source->fire(4);
    timer.SetInterval(1000);
    EXPECT_EQ(source->armCount(), arms + 1);
    EXPECT_EQ(source->interval(), 1000);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 0);

    source->fire(3);
    timer.SetEnabled(false); // queued ticks go, and no more come
    timer.DeliverPosted();
    source->fire(3);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 0);
}

TEST_F(HiTimer, TheHandlerMayChangeItsOwnInterval)
{
    timer.SetInterval(100);
    timer.SetOnTimer([this](TMMHiTimer& t) {
        ++ticks;
        t.SetInterval(t.Interval() == 100 ? 1000 : 100);
    });
    source->fire(5);
    timer.DeliverPosted(); // the first tick re-arms; the other four are dropped
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(source->interval(), 1000);
    EXPECT_EQ(timer.PendingTicks(), 0);
    source->fire(2);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 2); // the second re-armed again
    EXPECT_EQ(timer.Interval(), 100);
}

TEST_F(HiTimer, AnErrorIsShownOncePerTickAndTickingGoesOn)
{
    timer.SetInterval(100);
    timer.SetOnTimer([this](TMMHiTimer&) {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    for (int i = 0; i < 3; ++i) {
        source->fire(1);
        timer.DeliverPosted();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(presenter.errors, QStringList({"tick failed", "tick failed", "tick failed"}));
    EXPECT_EQ(timer.PendingTicks(), 0);
    EXPECT_TRUE(source->armed());
}

TEST(HiTimerThread, ABlockedUiThreadGetsTenTicksBackToBackAndLosesTheRest)
{
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    auto* source = new ThreadTickSource;
    TMMHiTimer timer(std::unique_ptr<TickSource>(source), dispatcher);
    int ticks = 0;
    timer.SetInterval(2);
    timer.SetOnTimer([&](TMMHiTimer&) { ++ticks; });
    // This thread handles nothing until the timer thread has ticked 30 times.
    QDeadlineTimer deadline(10000);
    while (source->fired() < 30 && !deadline.hasExpired())
        QThread::msleep(1);
    ASSERT_GE(source->fired(), 30u);
    source->disarm(); // the thread stops; what it posted stays queued
    EXPECT_EQ(timer.PendingTicks(), 10);
    EXPECT_EQ(timer.DroppedTicks(), source->fired() - 10);
    timer.DeliverPosted();
    EXPECT_EQ(ticks, 10);
}

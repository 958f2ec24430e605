// The monitor trigger's worker and its lifecycle, with a source that can hold the worker
// inside a pass. These tests also run under ThreadSanitizer.
#include "controls/Dispatcher.h"
#include "signal/MonitorFormat.h"
#include "signal/SignalErrors.h"
#include "signal/TMMTrigger.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// 8-bit mono data at 88200 Hz. Counts its pulls; while held, a pull waits inside
// BufferLoad until released; from a given pull on it delivers nothing.
class HeldSource : public TMMDSPComponent {
public:
    HeldSource()
    {
        const TWaveFormat f = monitorFormat();
        SetPWaveFormat(&f);
    }

    void BufferLoad(TWaveHdr* h, bool& more) override
    {
        std::unique_lock lk(m_mutex);
        const int pull = ++m_pulls;
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait(lk, [this] { return !m_holding; });
        m_inside = false;
        if (emptyFrom > 0 && pull >= emptyFrom) {
            h->dwBytesRecorded = 0;
        } else {
            std::memset(h->lpData, 128, h->dwBufferLength);
            h->dwBytesRecorded = h->dwBufferLength;
        }
        more = true;
    }

    void hold()
    {
        std::lock_guard lk(m_mutex);
        m_holding = true;
    }
    void release()
    {
        std::lock_guard lk(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    // Waits until a pull is held inside BufferLoad.
    bool waitHeld()
    {
        std::unique_lock lk(m_mutex);
        return m_changed.wait_for(lk, 5s, [this] { return m_inside && m_holding; });
    }
    bool waitPulls(int n)
    {
        std::unique_lock lk(m_mutex);
        return m_changed.wait_for(lk, 5s, [this, n] { return m_pulls >= n; });
    }
    int pulls()
    {
        std::lock_guard lk(m_mutex);
        return m_pulls;
    }

    int emptyFrom = 0; // set before the trigger starts

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_pulls = 0;
    bool m_holding = false;
    bool m_inside = false;
};

class Trigger : public ::testing::Test {
protected:
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher{presenter};
    HeldSource source;
    TMMTrigger trigger{dispatcher};
    int starts = 0, stops = 0, opens = 0, closes = 0;

    Trigger()
    {
        trigger.SetBufferSize(2048);
        source.SetOutput(&trigger);
        trigger.OnStart = [this](TMMTrigger&) { ++starts; };
        trigger.OnStop = [this](TMMTrigger&) { ++stops; };
        trigger.OnOpen = [this](TMMTrigger&) { ++opens; };
        trigger.OnClose = [this](TMMTrigger&) { ++closes; };
    }

    // The number of pulls during the given time.
    int pullsDuring(std::chrono::milliseconds span)
    {
        const int before = source.pulls();
        std::this_thread::sleep_for(span);
        return source.pulls() - before;
    }

    // Hands the worker's notices to the UI thread until the presenter shows something.
    bool waitForError()
    {
        for (int i = 0; i < 1000 && presenter.errors.isEmpty(); ++i) {
            QCoreApplication::sendPostedEvents();
            std::this_thread::sleep_for(5ms);
        }
        return !presenter.errors.isEmpty();
    }
};

} // namespace

TEST_F(Trigger, PlaysOneBufferPerBufferDuration)
{
    trigger.Start();
    EXPECT_EQ(trigger.State(), trOpen | trPlay);
    EXPECT_EQ(trigger.Period(), 23219us); // 2048 bytes at 88200 bytes a second
    ASSERT_TRUE(source.waitPulls(3));
    // Paced, not as fast as the source delivers: at most 500 / 23.2 passes and a spare.
    const int pulls = pullsDuring(500ms);
    EXPECT_LE(pulls, 24);
    EXPECT_GE(pulls, 3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(opens, 1);
}

TEST_F(Trigger, StopWhileAPassIsHeldReturnsAfterItAndNothingIsPulledAfterwards)
{
    trigger.Start();
    source.hold();
    ASSERT_TRUE(source.waitHeld());

    auto stopped = std::async(std::launch::async, [this] { trigger.Stop(); });
    EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout); // the pass still runs
    EXPECT_EQ(stops, 0);
    source.release();
    ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready);
    stopped.get();

    EXPECT_EQ(stops, 1);
    EXPECT_EQ(trigger.State(), trOpen);
    const int pulls = source.pulls();
    std::this_thread::sleep_for(150ms); // six periods
    EXPECT_EQ(source.pulls(), pulls);
}

TEST_F(Trigger, StopAndCloseWhenNeverOpenedDoNothing)
{
    trigger.Stop();
    trigger.Close();
    EXPECT_EQ(trigger.State(), trClose);
    EXPECT_EQ(stops + closes + opens, 0);
    EXPECT_EQ(source.pulls(), 0);
}

TEST_F(Trigger, StartTwiceAndStopTwiceCountOnce)
{
    trigger.Start();
    trigger.Start();
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(source.waitPulls(2));
    EXPECT_LE(pullsDuring(300ms), 15); // still one worker at one pace
    trigger.Stop();
    trigger.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(trigger.State(), trOpen);
}

TEST_F(Trigger, StopThenStartAtOnceKeepsPlaying)
{
    trigger.Start();
    ASSERT_TRUE(source.waitPulls(3));
    trigger.Stop();
    trigger.Start();
    const int pulls = pullsDuring(500ms);
    EXPECT_TRUE(trigger.Running());
    EXPECT_GE(pulls, 5);
    EXPECT_LE(pulls, 24);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
}

TEST_F(Trigger, CloseWhileRunningJoinsTheWorker)
{
    trigger.Start();
    ASSERT_TRUE(source.waitPulls(3));
    trigger.Close();
    EXPECT_EQ(trigger.State(), trClose);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(closes, 1);
    const int pulls = source.pulls();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.pulls(), pulls);
    trigger.Close();
    EXPECT_EQ(closes, 1);

    // Close from another thread while a pass is held returns after the pass.
    trigger.Start();
    source.hold();
    ASSERT_TRUE(source.waitHeld());
    auto closed = std::async(std::launch::async, [this] { trigger.Close(); });
    EXPECT_EQ(closed.wait_for(50ms), std::future_status::timeout);
    source.release();
    ASSERT_EQ(closed.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(trigger.State(), trClose);
    EXPECT_EQ(closes, 2);
}

TEST_F(Trigger, PauseIsAFlagTheWorkerHonours)
{
    trigger.Start();
    ASSERT_TRUE(source.waitPulls(2));
    trigger.Pause();
    EXPECT_EQ(trigger.State(), trOpen | trPlay | trPause);
    EXPECT_EQ(pullsDuring(100ms), 0);
    trigger.Restart();
    EXPECT_EQ(trigger.State(), trOpen | trPlay);
    EXPECT_TRUE(source.waitPulls(source.pulls() + 2));
    trigger.Stop();
    EXPECT_EQ(trigger.State(), trOpen);
}

TEST_F(Trigger, AHeldTriggerPullsNothingAndKeepsPlaying)
{
    trigger.SetHeld(true); // held before it starts: only the start's own fill
    trigger.Start();
    EXPECT_EQ(pullsDuring(100ms), 0);
    EXPECT_EQ(trigger.CurrentState(), TriggerState::Playing);
    trigger.SetHeld(false);
    ASSERT_TRUE(source.waitPulls(source.pulls() + 2));
    trigger.SetHeld(true);
    trigger.Pause(); // returns once a pass under way is out
    trigger.Restart();
    EXPECT_EQ(pullsDuring(100ms), 0);
    EXPECT_EQ(trigger.State(), trOpen | trPlay);
    trigger.Stop();
    EXPECT_EQ(stops, 1);
}

TEST_F(Trigger, AnEmptyFirstFillFailsTheStart)
{
    source.emptyFrom = 1;
    try {
        trigger.Start();
        FAIL() << "no error";
    } catch (const EMMTriggerError& e) {
        EXPECT_STREQ(e.what(), "TriggerStart:\n\rUnable to start device");
    }
    EXPECT_EQ(trigger.State(), trClose);
    EXPECT_EQ(starts, 0);
}

TEST_F(Trigger, WithoutAFormatItDoesNotOpen)
{
    TMMTrigger lone(dispatcher);
    try {
        lone.Start();
        FAIL() << "no error";
    } catch (const EMMTriggerError& e) {
        EXPECT_STREQ(e.what(), "TriggerOpen:\n\rInvalid wave format");
    }
    EXPECT_EQ(lone.State(), trClose);
}

TEST_F(Trigger, AnErrorOnTheWorkerIsShownOnceOnTheUiThreadAndClosesTheTrigger)
{
    source.emptyFrom = 3; // the worker's second fill brings nothing
    std::string seen;
    trigger.OnError = [&seen](TMMTrigger&, const std::string& m) { seen += m; };
    trigger.Start();
    ASSERT_TRUE(waitForError());
    EXPECT_EQ(presenter.errors, QStringList{u"Error filling wave buffer"_qs});
    EXPECT_EQ(seen, "Error filling wave buffer");
    EXPECT_EQ(trigger.State(), trClose);
    EXPECT_EQ(closes, 1);
    std::this_thread::sleep_for(50ms);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(presenter.errors.size(), 1);
}

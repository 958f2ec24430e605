// The two channels inside the form: tick timers, signal path, buttons, errors and Quit.
#include "app/FormFixture.h"
#include "channel/FrequencyStep.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMHiTimer.h"
#include "signal/TMMTrigger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a fresh FormFixture and form; `fx` is declared first, so it exists before
// `created()` is called to bind `form` and `rack`.
class Wiring : public ::testing::Test {
protected:
    FormFixture fx;
    TForm2& form = fx.created();
    ChannelRack& rack = form.Channels;

    // The cast is unchecked, so this holds only while each channel timer's source really is a
    // ManualTickSource.
    ManualTickSource& source(int ch) { return static_cast<ManualTickSource&>(rack.Timer(ch).Source()); }
    // One tick of the channel's timer, handled as the event loop would handle it.
    void tick(int ch)
    {
        // Firing only raises the tick; `DeliverPosted()` then runs the channel's handler at once,
        // so the state is current when `tick` returns.
        source(ch).fire();
        rack.Timer(ch).DeliverPosted();
    }
    ChannelPhase phase(int ch) { return rack.channel(ch).state().Phase; }
    // Ticks until the channel runs its step; false after a limit.
    bool tickUntilRunning(int ch)
    {
        // The phase is checked before each tick, so an already running channel costs no tick; the
        // state after the 200th tick is never checked, and the loop returns false instead.
        for (int n = 0; n < 200; ++n) {
            if (phase(ch) == ChannelPhase::Running)
                return true;
            tick(ch);
        }
        return false;
    }
    void startChannel(int ch)
    {
        tick(ch); // the idle tick enables Start
        form.channelControls(ch).start.click();
        ASSERT_TRUE(rack.channel(ch).state().Requests.start);
        ASSERT_TRUE(tickUntilRunning(ch));
    }
};

// Rising zero crossings of the left or right side of 16-bit stereo bytes.
int risingCrossings(const std::vector<char>& bytes, int side)
{
    // Each 4-byte frame holds two int16 samples, left then right, so `side` 0 reads the left and 1
    // the right; trailing bytes short of a whole frame are ignored.
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t frames = bytes.size() / 4;
    int n = 0;
    for (size_t i = 1; i < frames; ++i)
        n += s[2 * (i - 1) + side] < 0 && s[2 * i + side] >= 0;
    return n;
}

// Empty input has no frames and returns true.
bool allZero(const std::vector<char>& bytes, int side)
{
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    for (size_t i = 0; i < bytes.size() / 4; ++i)
        if (s[2 * i + side] != 0)
            return false;
    return true;
}

} // namespace

TEST_F(Wiring, TimerOnePlaysChannelOnesDefaultQueueOnTheLeft)
{
    // Creating the form arms both channel timers at 100 ms before any tick has run.
    ASSERT_TRUE(fx.errors.errors.isEmpty());
    for (int ch : {1, 2}) {
        EXPECT_TRUE(source(ch).armed());
        EXPECT_EQ(source(ch).interval(), 100);
    }
    ChannelControls& c = form.channelControls(1);
    EXPECT_EQ(&c, &rack.controls(1));
    EXPECT_EQ(&form.Grid1, &c.queue);

    tick(1);
    EXPECT_TRUE(c.start.enabled());
    EXPECT_EQ(c.stepCount.caption(), u"6"_qs);
    EXPECT_EQ(c.queueTime.caption(), u"00:18:00"_qs);
    // The second tick is what fills in the estimated end from the form's fixed clock.
    tick(1);
    EXPECT_EQ(c.estimatedEnd.text(), u"25/12/2024 ,04:03 PM"_qs); // the form's clock

    c.start.click();
    // Loading the step stretches the timer to 1000 ms for one tick; the next tick turns the sound
    // on and goes back to 100 ms.
    tick(1); // start requested: the step is loaded, the next tick a second later
    EXPECT_EQ(source(1).interval(), 1000);
    EXPECT_FALSE(rack.WaveOut(1).Running());
    tick(1); // step loaded: sound on
    EXPECT_EQ(source(1).interval(), 100);
    EXPECT_TRUE(rack.WaveOut(1).Running());
    EXPECT_TRUE(rack.MMTrigger(1).Running());
    ASSERT_TRUE(tickUntilRunning(1));
    tick(1);

    // Both generators of channel 1 are checked, and both must hold the step's tone.
    for (TMMGenerator* g : {&rack.MMGenerator(1), &rack.MMGeneratord(1)}) {
        EXPECT_DOUBLE_EQ(g->Frequency(), 396.0);
        EXPECT_EQ(g->Amplitude(), 16000);
        EXPECT_EQ(g->WaveForm(), wfSine);
    }
    EXPECT_EQ(rack.MMGenerator(1).Channel(), chLeft);
    EXPECT_EQ(c.status.caption(), u"RUN"_qs);
    EXPECT_EQ(form.imprinting().Button44.enabled(), false); // Imprint is locked while the channel plays
    // Channel 2 has not been touched.
    EXPECT_EQ(rack.WaveOut(2).CurrentState(), StreamState::Closed);
    EXPECT_EQ(rack.MMGenerator(2).Amplitude(), 0);
    EXPECT_TRUE(rack.channel(2).idle());

    // What the device is given: the ring filled at the start, then refills at 396 Hz on
    // the left only, the right silent. Each buffer played is refilled by the stream's
    // feeding thread before the next one is played.
    const auto play = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Each played buffer is confirmed by a change in the refill counter, with up to 5 s
            // per buffer; a failed ASSERT leaves only the lambda.
            const uint64_t refills = rack.WaveOut(1).Refills();
            ASSERT_EQ(fx.waveOut.playNext(1), 1);
            QDeadlineTimer deadline(5000);
            while (rack.WaveOut(1).Refills() == refills && !deadline.hasExpired())
                QThread::yieldCurrentThread();
        }
    };
    play(10);
    // The first 10 buffers come from the ring filled at start and are dropped, so only refilled
    // audio is measured.
    fx.waveOut.clearPlayed();
    play(10);
    const std::vector<char> played = fx.waveOut.played();
    // 10 buffers × 2048 bytes gives 5120 stereo frames.
    ASSERT_EQ(played.size(), 10u * 2048);
    // 396 Hz × 5120 frames / 88200 frames per second ≈ 22.99 crossings; ±1 allows for partial
    // cycles at either end.
    EXPECT_NEAR(risingCrossings(played, 0), 396.0 * 5120 / 88200, 1.0);
    EXPECT_TRUE(allZero(played, 1));
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

TEST(FormChannels, AFailedStartLeavesTheTickTimersUnarmed)
{
    FormFixture failed;
    // Removing this data file before the form is created makes its start fail.
    failed.remove(u"ZVdat/AAZV5i.zvd"_qs);
    TForm2& f = failed.created();
    for (int ch : {1, 2})
        EXPECT_FALSE(f.Channels.Timer(ch).Armed());
}

// Each button and spin of each channel panel reaches its own channel's handler, and no
// other.
TEST(FormChannels, EachControlRunsItsOwnChannelsHandler)
{
    // `act` works the control and `done` checks that the owning channel reacted; names repeat
    // across live values, so the trace also prints the index.
    struct Case {
        const char* name;
        std::function<void(ChannelControls&, Channel&)> act;
        std::function<bool(ChannelControls&, Channel&)> done;
    };
    std::vector<Case> cases = {
        {"Start", [](ChannelControls& c, Channel&) { c.start.click(); },
         [](ChannelControls&, Channel& ch) { return ch.state().Requests.start; }},
        {"Stop", [](ChannelControls& c, Channel&) { c.stop.click(); },
         [](ChannelControls& c, Channel& ch) {
             return ch.state().Requests.stop && c.status.caption() == u"STOP";
         }},
        {"Pause", [](ChannelControls& c, Channel&) { c.pause.click(); },
         [](ChannelControls&, Channel& ch) { return ch.state().Requests.pause; }},
        {"Skip",
         [](ChannelControls& c, Channel& ch) {
             // A nonzero FreqMinutes is set first, so Skip's reset to 0 can be seen.
             ch.state().FreqMinutes = 5;
             c.skip.click();
         },
         [](ChannelControls&, Channel& ch) { return ch.state().FreqMinutes == 0; }},
        {"Clear Freq", [](ChannelControls& c, Channel&) { c.clearFreq.click(); },
         [](ChannelControls& c, Channel&) { return c.queue.rowCount() == 0; }},
        {"Apo-Set",
         [](ChannelControls& c, Channel&) {
             // The rows are cleared first, so Apo-Set's refill to 6 rows is visible.
             c.queue.clearRows();
             c.apoSet.click();
         },
         [](ChannelControls& c, Channel&) {
             return c.queue.rowCount() == 6 && c.status.caption() == u"Loaded";
         }},
        {"Wave Set",
         [](ChannelControls& c, Channel&) {
             // Switch position 1 followed by Wave Set must leave the Sine box of row 5 unchecked.
             c.waveSwitch.setPosition(1);
             c.waveSet.click();
         },
         [](ChannelControls& c, Channel&) { return !c.queue.checked(FrequencyStep::Sine, 5); }},
    };
    for (const LiveValue v : allLiveValues) {
        cases.push_back(
            {"Set",
             [v](ChannelControls& c, Channel&) {
                 // The value 7 differs from the spin's value after Zero, so both Set and Zero
                 // leave a visible mark.
                 c.live(v).spin.setValue(7);
                 c.live(v).set.click();
             },
             [v](ChannelControls& c, Channel&) { return c.queue.cell(c.live(v).column, 5) == u"7"; }});
        cases.push_back({"Zero",
                         [v](ChannelControls& c, Channel&) {
                             c.live(v).spin.setValue(7);
                             c.live(v).zero.click();
                         },
                         [v](ChannelControls& c, Channel&) { return c.live(v).spin.value() == 0; }});
        cases.push_back(
            {"digits", [v](ChannelControls& c, Channel&) { c.live(v).spin.clickDigits(); },
             [v](ChannelControls& c, Channel&) { return c.live(v).spin.value() == c.live(v).clickStep; }});
    }

    // What a handler of the other channel would change.
    auto snapshot = [](ChannelControls& c, Channel& ch) {
        // The snapshot covers the other channel's queue cells, live spins, status, phase and
        // FreqMinutes.
        QStringList s;
        for (int row = 0; row < c.queue.rowCount(); ++row)
            s += c.queue.rowCells(row);
        for (const LiveValue v : allLiveValues)
            s += QString::number(c.live(v).spin.value());
        s += {c.status.caption(), QString::number(phaseNumber(ch.state())),
              QString::number(ch.state().FreqMinutes)};
        return s;
    };

    for (int ch : {1, 2}) {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "channel " << ch << ": " << cases[i].name << " (case " << i << ")");
            // Each case builds its own fixture, so no case sees another's changes.
            FormFixture f;
            TForm2& form = f.created();
            ChannelControls& own = form.channelControls(ch);
            // `3 - ch` picks the other channel: 1 gives 2, and 2 gives 1.
            ChannelControls& other = form.channelControls(3 - ch);
            // No tick runs here, so the four buttons are enabled directly before being clicked.
            for (ButtonModel* b : {&own.start, &own.stop, &own.pause, &own.skip})
                b->setEnabled(true);
            const QStringList before = snapshot(other, form.Channels.channel(3 - ch));
            cases[i].act(own, form.Channels.channel(ch));
            EXPECT_TRUE(cases[i].done(own, form.Channels.channel(ch)));
            EXPECT_EQ(snapshot(other, form.Channels.channel(3 - ch)), before);
            EXPECT_TRUE(f.errors.errors.isEmpty());
        }
    }
}

// What a channel shows and keeps while its output cannot play: its pause with the step's
// time where it stood.
struct PauseView {
    QString status;
    ChannelPhase phase;
    int freqMinutes, secsLeft, tenthCount;
    // The defaulted equality compares every field, so one comparison shows that nothing moved.
    bool operator==(const PauseView&) const = default;
};

PauseView pauseView(ChannelRack& rack, int ch)
{
    const ChannelState& s = rack.channel(ch).state();
    return {rack.controls(ch).status.caption(), s.Phase, s.FreqMinutes, s.SecsLeft, s.TenthCount};
}

TEST_F(Wiring, AnOutputThatRefusesToOpenPausesTheChannelUntilAResumePlaysOn)
{
    // With no output device the channel's output cannot open when its step loads.
    fx.waveOut.setDeviceCount(0); // no sound server
    tick(1);
    form.channelControls(1).start.click();
    tick(1);
    tick(1); // step loaded: the output cannot start
    EXPECT_EQ(fx.errors.errors, QStringList{u"No wave audio playing device found"_qs});
    const PauseView paused = pauseView(rack, 1);
    EXPECT_EQ(paused.status, u"PAUSE"_qs);
    EXPECT_EQ(paused.phase, ChannelPhase::Paused);
    EXPECT_EQ(rack.WaveOut(1).CurrentState(), StreamState::Closed);
    EXPECT_TRUE(form.channelControls(1).pause.enabled());
    // Thirty paused ticks must neither advance the step's time nor report the error again.
    for (int i = 0; i < 30; ++i)
        tick(1);
    EXPECT_EQ(pauseView(rack, 1), paused); // no time runs, nothing else is said
    EXPECT_EQ(fx.errors.errors.size(), 1);

    fx.waveOut.setDeviceCount(1); // the server is back: the resume tries again
    // Pause acts as resume here; the output runs right after the click, before any tick.
    form.channelControls(1).pause.click();
    EXPECT_TRUE(rack.WaveOut(1).Running());
    ASSERT_TRUE(tickUntilRunning(1));
    for (int i = 0; i < 12; ++i)
        tick(1);
    EXPECT_EQ(form.channelControls(1).status.caption(), u"RUN"_qs);
    EXPECT_DOUBLE_EQ(rack.MMGenerator(1).Frequency(), 396.0);
    // The changed SecsLeft shows the step's time runs again after resuming.
    EXPECT_NE(rack.channel(1).state().SecsLeft, paused.secsLeft); // the time counts again
    EXPECT_EQ(fx.errors.errors.size(), 1);
}

TEST_F(Wiring, AnOutputFailingInTheMiddleOfAStepPausesTheChannelAndItsBeatPartner)
{
    // A beat of 7 in row 0 makes channel 2 the beat partner of channel 1.
    form.channelControls(1).queue.setCell(FrequencyStep::Beat, 0, u"7"_qs);
    // Channel 2's idle tick runs first, as channel 1's does in the other tests.
    tick(2);
    tick(1);
    form.channelControls(1).start.click();
    tick(1); // channel 1 loads its step and links channel 2
    tick(2); // channel 2's output starts
    tick(1); // then channel 1's, the device opened last
    ASSERT_TRUE(tickUntilRunning(1));
    ASSERT_TRUE(tickUntilRunning(2));
    for (int i = 0; i < 25; ++i) {
        tick(1);
        tick(2);
    }
    const PauseView before = pauseView(rack, 1);

    // Each later write fails with NotEnabled until `clearFailures()` is called.
    fx.waveOut.failCall(VirtualWaveOutDevices::Call::Write, WaveOutResult::NotEnabled); // lost
    ASSERT_EQ(fx.waveOut.playNext(1), 1); // channel 1's feeding thread meets it
    QDeadlineTimer deadline(5000);
    // The failure is met on the feeding thread and reaches the form only as a posted event, so
    // events are pumped until an error appears or 5 s pass.
    while (fx.errors.errors.isEmpty() && !deadline.hasExpired())
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fx.errors.errors, QStringList{u"WaveOutWrite:\n\rThe driver was not enabled."_qs});
    const PauseView paused = pauseView(rack, 1);
    // The paused view keeps exactly the step's minutes, seconds and tenths from before the
    // failure.
    EXPECT_EQ(paused, (PauseView{u"PAUSE"_qs, ChannelPhase::Paused, before.freqMinutes, before.secsLeft,
                                 before.tenthCount}));
    EXPECT_EQ(rack.WaveOut(1).CurrentState(), StreamState::Closed);
    EXPECT_TRUE(rack.channel(2).state().Requests.pause); // as by Pause
    // Channel 2 only takes its pause request on its own ticks, so both channels are ticked, at
    // most 100 rounds.
    for (int i = 0; i < 100 && form.channelControls(2).status.caption() != u"PAUSE"_qs; ++i) {
        tick(1);
        tick(2);
    }
    EXPECT_EQ(form.channelControls(2).status.caption(), u"PAUSE"_qs);
    EXPECT_EQ(pauseView(rack, 1), paused);

    fx.waveOut.clearFailures();
    // One resume click on channel 1 brings both channels back.
    form.channelControls(1).pause.click(); // resumes both
    EXPECT_TRUE(rack.WaveOut(1).Running());
    ASSERT_TRUE(tickUntilRunning(1));
    ASSERT_TRUE(tickUntilRunning(2));
    tick(1);
    tick(2);
    EXPECT_EQ(form.channelControls(1).status.caption(), u"RUN"_qs);
    // The partner shows "Beat" instead of "RUN" once it plays.
    EXPECT_EQ(form.channelControls(2).status.caption(), u"Beat"_qs);
    EXPECT_EQ(fx.errors.errors.size(), 1);
}

TEST_F(Wiring, QuitClosesBothOutputsInOrderThenTheWindow)
{
    startChannel(1);
    startChannel(2);
    QStringList order;
    for (int ch : {1, 2}) {
        // The handlers capture `order` by reference; it outlives them because each handler fires
        // during the test body.
        rack.WaveOut(ch).OnClose = [&order, ch](TMMWaveOut&) {
            order += u"WaveOut"_qs + QString::number(ch);
        };
        rack.MMTrigger(ch).OnClose = [&order, ch](TMMTrigger&) {
            order += u"MMTrigger"_qs + QString::number(ch);
        };
    }
    QObject::connect(&form, &TForm2::closeRequested, [&order] { order += u"window"_qs; });

    // Tab 8 can be activated only after this timer fires and shows the Quit tab.
    fx.timer3().fire(); // the Quit tab appears
    form.NxPageControl1.activate(8);
    EXPECT_EQ(order, (QStringList{u"WaveOut1"_qs, u"MMTrigger1"_qs, u"WaveOut2"_qs, u"MMTrigger2"_qs,
                                  u"window"_qs}));
    for (int ch : {1, 2}) {
        EXPECT_EQ(rack.WaveOut(ch).CurrentState(), StreamState::Closed);
        EXPECT_FALSE(rack.MMTrigger(ch).Running());
    }
    // Both outputs are closed and no device is left open.
    EXPECT_EQ(fx.waveOut.openDevices(), 0);
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

TEST_F(Wiring, TheMonitorOfAPlayingChannelShowsItsToneAndIsBlankOnceItStops)
{
    // The monitor refresh timer is looked up by name and stays disabled until a trigger plays.
    ManualUiTimer& refresh = *fx.timers.timer(u"MonitorTimer"_qs);
    ChannelControls& c = form.channelControls(1);
    EXPECT_FALSE(refresh.enabled());
    EXPECT_TRUE(c.oscope.Blank() && c.spectrum.Blank());

    startChannel(1);
    EXPECT_TRUE(rack.MMTrigger(1).Running());
    EXPECT_TRUE(refresh.enabled());
    EXPECT_EQ(refresh.interval(), 25);
    // The worker pushes a buffer each 23 ms; the refresh shows the newest.
    for (int i = 0; i < 400 && c.spectrum.Blank(); ++i) {
        QThread::msleep(5);
        refresh.fire();
    }
    ASSERT_FALSE(c.oscope.Blank());
    ASSERT_FALSE(c.spectrum.Blank());
    // The oscilloscope trace holds 224 points.
    EXPECT_EQ(c.oscope.Trace().size(), 224u);
    EXPECT_TRUE(form.channelControls(2).oscope.Blank());

    c.stop.click();
    // Stop does not halt the trigger at once; ticks run until it stops, at most 200.
    for (int n = 0; n < 200 && rack.MMTrigger(1).Running(); ++n)
        tick(1);
    EXPECT_FALSE(rack.MMTrigger(1).Running());
    EXPECT_TRUE(c.oscope.Blank());
    EXPECT_TRUE(c.spectrum.Blank());
    EXPECT_FALSE(refresh.enabled()); // no trigger plays: the timer stops
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

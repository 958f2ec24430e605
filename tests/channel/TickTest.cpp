/*
 * Drives a channel through its tick-driven phases using a ChannelRig built on a FakeClock. Each
 * test sets a queue, clicks Start, Pause, Skip, Stop or Apo-Set, and calls Tick repeatedly. After
 * the ticks it checks the phase, status text, timer interval, frequency register, level, generator
 * and the captions and enabled state of the controls. Clicks set state or requests at once, and
 * the following ticks carry them out. The Beat fixture drives a ChannelPair in which channel 1's
 * step makes channel 2 play along.
 */
#include "ChannelRig.h"

#include "controls/Dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Members are initialised in declaration order, so clock exists before rig is built on it, and s
// can bind to the rig's state. Each test gets a fresh clock, channel 1 and state.
class Tick : public ::testing::Test {
protected:
    bool running() { return rig.phase() == ChannelPhase::Running; }
    // Status alone is not enough, because after StopClick the status reads STOP while the output
    // keeps running through the ramp down.
    bool stopped() { return rig.status() == "STOP" && !rig.output.running; }

    // Running ticks until the step's time is up.
    int runningTicks()
    {
        int n = 0;
        // The cap keeps a channel that never leaves Running from hanging the test; the count then
        // comes back as 100000 and the expectation on it fails.
        while (running() && n < 100000) {
            rig.channel.Tick();
            ++n;
        }
        return n;
    }

    FakeClock clock;
    ChannelRig rig{1, clock};
    ChannelState& s = rig.state();
};

// Both channels of a pair must behave alike on defaults. The first tick enables Start and shows
// six steps totalling 18 minutes, while the estimated end is only filled in on the second tick.
TEST_F(Tick, DefaultQueuesAreReadyOnTheFirstTick)
{
    ChannelPair p;
    for (ChannelRig* r : {&p.one, &p.two}) {
        r->channel.live().LdDefaults();
        r->channel.Tick();
        EXPECT_TRUE(r->controls.start.enabled());
        EXPECT_EQ(r->controls.stepCount.caption(), "6");
        EXPECT_EQ(r->controls.queueTime.caption(), "00:18:00");
        r->channel.Tick();
        EXPECT_EQ(r->controls.estimatedEnd.text(), "25/12/2024 ,04:03 PM");
    }
}

TEST_F(Tick, PlaysAStepFromStartToStop)
{
    // A row is frequency and time in minutes, so "1" gives a step time of 00:01:00.
    rig.setQueue({{"1000", "1"}});
    rig.imprint.setEnabled(true);
    rig.channel.Tick();
    ASSERT_TRUE(rig.controls.start.enabled());

    // StartClick acts at once on the imprint control and its timer; the channel work itself waits
    // for the ticks.
    rig.channel.StartClick();
    EXPECT_FALSE(rig.imprint.enabled());
    EXPECT_EQ(rig.imprintTimerStops, 1);
    // The first tick loads the step: a 1000 ms timer interval, the register at 1, status Busy, and
    // the row taken off the queue.
    rig.channel.Tick(); // start requested
    EXPECT_EQ(rig.phase(), ChannelPhase::StepLoaded);
    EXPECT_EQ(rig.timer.interval, 1000);
    EXPECT_EQ(rig.frequencyRegister(), 1);
    EXPECT_EQ(rig.status(), "Busy");
    EXPECT_EQ(rig.controls.stepNumber.caption(), "1");
    EXPECT_EQ(rig.controls.queue.rowCount(), 0);

    // The second tick switches to 100 ms ticks, sets the level, and starts the output and monitor.
    rig.channel.Tick(); // step loaded
    EXPECT_EQ(rig.phase(), ChannelPhase::RampUp);
    EXPECT_EQ(rig.timer.interval, 100);
    EXPECT_EQ(rig.level(), 16000);
    EXPECT_EQ(rig.generator.amplitude, 16000);
    EXPECT_TRUE(rig.output.running);
    EXPECT_TRUE(rig.monitor.running);
    EXPECT_TRUE(rig.controls.stop.enabled());
    EXPECT_TRUE(rig.controls.pause.enabled());

    // tickUntil returns how many ticks it took for the predicate to hold; the generator is on the
    // step's 1000 Hz once Running is reached.
    EXPECT_EQ(rig.tickUntil([&] { return running(); }), 48); // 47 ramp steps, then running
    EXPECT_EQ(rig.controls.stepTime.caption(), "00:01:00");
    EXPECT_DOUBLE_EQ(rig.generator.frequency, 1000);

    rig.channel.Tick();
    EXPECT_EQ(rig.status(), "RUN");
    EXPECT_TRUE(rig.controls.skip.enabled());
    // A minute at 100 ms per tick is 600 ticks, plus 10 for the part-second, and the +1 counts the
    // tick already made above.
    EXPECT_EQ(runningTicks() + 1, 610); // a minute and the first part-second
    // Once the time is up the channel stops within 200 ticks, returning every value to its idle
    // state; Start stays disabled because nothing is left to play.
    EXPECT_EQ(rig.tickUntil([&] { return stopped(); }, 200) > 0, true);
    EXPECT_EQ(rig.frequencyRegister(), 1);
    EXPECT_EQ(rig.level(), 0);
    EXPECT_FALSE(rig.monitor.running);
    EXPECT_TRUE(rig.imprint.enabled());
    EXPECT_EQ(rig.controls.frequency.caption(), "0.00");
    EXPECT_EQ(rig.controls.queueTime.caption(), "00:00:00");
    EXPECT_FALSE(rig.controls.start.enabled()); // the queue is empty
}

// The phase and its requests as the numbers of the documented phase table, along a step
// paused before its load, resumed, played to its end and stopped as the queue runs out.
TEST_F(Tick, PhaseNumbersFollowTheDocumentedTable)
{
    // Only changes are recorded, so seen lists the phase numbers in the order they occur, without
    // repeats.
    std::vector<int> seen;
    auto note = [&] {
        if (seen.empty() || seen.back() != phaseNumber(s))
            seen.push_back(phaseNumber(s));
    };
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rig.channel.Tick();
            note();
        }
    };
    // 0.05 minutes is a 3-second step, short enough to finish inside the 200 ticks below.
    rig.setQueue({{"1000", "0.05"}});
    ticks(1);
    rig.channel.StartClick();
    note();
    // The pause is requested before the step is even loaded; the channel carries the request until
    // it has a running tick to act on.
    rig.channel.PauseClick();
    note();
    // Load, sound on, ramp up, one running tick, then the pause.
    ASSERT_GT(rig.tickUntil(
                  [&] {
                      note();
                      return rig.status() == "PAUSE";
                  },
                  200),
              0);
    // The second PauseClick resumes, and the following ticks play out the rest of the step and
    // then stop.
    rig.channel.PauseClick();
    note();
    ticks(200);
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 6, 22, 190, 62, 126, 188, 60, 124, 108, 1, 0}));

    // A default state with the phase and stop request set by hand checks numbers that the played
    // sequence never reaches.
    ChannelState stopping;
    stopping.Phase = ChannelPhase::Stopping;
    stopping.Requests.stop = true;
    EXPECT_EQ(phaseNumber(stopping), 255);
    stopping.Phase = ChannelPhase::Paused;
    EXPECT_EQ(phaseNumber(stopping), 127);
}

// 1.25 minutes is 75 s and 0.5 minutes is 30 s; each plays 10 ticks per second plus 10, so 760 and
// 310 running ticks.
TEST_F(Tick, FractionalTimesPlayTheirSeconds)
{
    const struct {
        const char* time;
        const char* display;
        int seconds;
    } cases[] = {{"1.25", "00:01:15", 75}, {"0.5", "00:00:30", 30}};
    for (const auto& c : cases) {
        rig.setQueue({{"1000", c.time}});
        // Resetting TenthCount keeps the second case from starting partway through a second left
        // over by the first.
        s.TenthCount = 0;
        rig.startAndReachRunning();
        EXPECT_EQ(rig.controls.stepTime.caption(), c.display) << c.time;
        EXPECT_EQ(runningTicks(), c.seconds * 10 + 10) << c.time;
        rig.tickUntil([&] { return stopped(); }, 200);
    }
}

// With these swing fields the output moves 1 Hz per tick: up to +10, back to the centre, down to
// −10, and back again, which is 40 ticks. The first tick already plays 1001.
TEST_F(Tick, SwingRunsRoundItsCentreInFortyTicks)
{
    rig.setQueue({{"1000", "5", "0", "0", "10", "100"}});
    rig.startAndReachRunning();
    std::vector<double> heard;
    for (int i = 0; i < 40; ++i) {
        rig.channel.Tick();
        heard.push_back(rig.generator.frequency);
    }
    std::vector<double> expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back(1000 + i);
    for (int i = 9; i >= 0; --i)
        expected.push_back(1000 + i);
    for (int i = 1; i <= 10; ++i)
        expected.push_back(1000 - i);
    for (int i = 9; i >= 0; --i)
        expected.push_back(1000 - i);
    EXPECT_EQ(heard, expected);
}

// %Swing or Rate ms zeroed in mid-swing: the next tick puts the output back on the centre.
TEST_F(Tick, SwingZeroedMidSwingReturnsToTheCentre)
{
    // Each value is zeroed after 13 ticks, while the output is off-centre. Stopping and waiting
    // for the stop at the end of a pass leaves the rig ready for the next value.
    for (const LiveValue zeroed : {LiveValue::Swing, LiveValue::Rate}) {
        rig.setQueue({{"396", "5", "0", "0", "10", "100"}});
        rig.startAndReachRunning();
        for (int i = 0; i < 13; ++i)
            rig.channel.Tick();
        ASSERT_NE(rig.generator.frequency, 396);
        rig.channel.live().ZeroClick(zeroed);
        rig.channel.Tick();
        EXPECT_DOUBLE_EQ(rig.generator.frequency, 396);
        EXPECT_DOUBLE_EQ(s.CurFreq, s.BaseFreq);
        for (int i = 0; i < 20; ++i)
            rig.channel.Tick();
        EXPECT_DOUBLE_EQ(rig.generator.frequency, 396);
        rig.channel.StopClick();
        rig.tickUntil([&] { return stopped(); }, 200);
    }
}

// With burst 150 the level changes every second tick, giving the pattern on, off, off, on, on, and
// so on from the first running tick.
TEST_F(Tick, BurstTogglesTheLevelEverySecondTick)
{
    rig.setQueue({{"1000", "5", "0", "0", "0", "0", "150"}});
    rig.startAndReachRunning();
    std::vector<int> levels;
    for (int i = 0; i < 8; ++i) {
        rig.channel.Tick();
        levels.push_back(rig.generator.amplitude);
    }
    EXPECT_EQ(levels, (std::vector<int>{16000, 0, 0, 16000, 16000, 0, 0, 16000}));
}

// 120 ticks give two increments, moving the centre from 1000 to 1002. BaseFreq moves at once, and
// the generator follows on the next tick.
TEST_F(Tick, SweepMovesTheCentreAtItsInterval)
{
    rig.setQueue({{"1000", "1", "1010", "1"}}); // an increment every 60 ticks
    rig.startAndReachRunning();
    for (int i = 0; i < 120; ++i)
        rig.channel.Tick();
    EXPECT_DOUBLE_EQ(s.BaseFreq, 1002);
    rig.channel.Tick(); // the follow-up ramp brings the output there
    EXPECT_DOUBLE_EQ(rig.generator.frequency, 1002);
}

// The last step's time runs out while a burst has the level at 0 or at 16000: either way
// the channel ends with its output off.
TEST_F(Tick, ChannelEndingInEitherBurstHalfSwitchesOff)
{
    // 0.1 minutes (6 s) ends with the burst off and 0.05 minutes (3 s) ends with it on. The burst
    // fields and TenthCount are reset so each case starts in the same burst phase. Disabling
    // imprint lets its re-enabling show that the end was reached.
    const struct {
        const char* time;
        bool endsSilent;
    } cases[] = {{"0.1", true}, {"0.05", false}};
    for (const auto& c : cases) {
        rig.setQueue({{"1000", c.time, "0", "0", "0", "0", "150"}});
        s.TenthCount = 0;
        s.BurstTime = 0;
        s.BurstOff = false;
        rig.imprint.setEnabled(false);
        rig.startAndReachRunning();
        runningTicks();
        EXPECT_EQ(rig.level() == 0, c.endsSilent) << c.time;
        EXPECT_GT(rig.tickUntil([&] { return stopped(); }, 60), 0) << c.time;
        EXPECT_TRUE(rig.imprint.enabled());
        EXPECT_EQ(rig.level(), 0);
    }
}

TEST_F(Tick, RadionicsCyclesTheQueueForItsHoursThenStops)
{
    // Burst 700 toggles every 7th running tick; the hour ends on the 5143rd toggle, silent.
    rig.setQueue({{"1000", "1", "0", "0", "0", "0", "700", "0", "1"},
                  {"2000", "1", "0", "0", "0", "0", "700", "0", "1"}});
    // At 10 ticks a second an hour is 36000 ticks. While cycling, the queue keeps both rows and
    // FreqCount passes 50; only when idle does the queue show no rows.
    rig.startAndReachRunning();
    int maxStep = 0;
    const int ticks = rig.tickUntil(
        [&] {
            maxStep = std::max(maxStep, s.FreqCount);
            EXPECT_EQ(rig.controls.queue.rowCount(), rig.channel.idle() ? 0 : 2);
            return rig.channel.idle();
        },
        60000);
    EXPECT_GT(ticks, 36000);
    EXPECT_GT(maxStep, 50);
    EXPECT_TRUE(s.BurstOff);
    EXPECT_EQ(rig.level(), 0);
    EXPECT_GT(rig.tickUntil([&] { return stopped(); }, 200), 0);
    EXPECT_EQ(rig.controls.stepCount.caption(), "0");
}

TEST_F(Tick, PauseHoldsTheStepAndResumeGoesOnWithItsTime)
{
    // A 2-minute step after 150 running ticks (15 s) has 1:45 left.
    rig.setQueue({{"1000", "2"}});
    rig.startAndReachRunning();
    for (int i = 0; i < 150; ++i)
        rig.channel.Tick();
    rig.channel.PauseClick();
    // Skip is disabled as soon as the pause is requested, before the tick acts on it.
    EXPECT_FALSE(rig.controls.skip.enabled());
    rig.channel.Tick(); // the running tick turns the request into the pause
    EXPECT_EQ(rig.phase(), ChannelPhase::Paused);
    const QString timeLeft = rig.controls.stepTime.caption();
    EXPECT_EQ(timeLeft, "00:01:45");

    // While paused the register is at 1 and the monitor is off, but the output keeps running; 500
    // further ticks do not leave Paused.
    EXPECT_GT(rig.tickUntil([&] { return rig.status() == "PAUSE"; }, 100), 0);
    EXPECT_EQ(rig.frequencyRegister(), 1);
    EXPECT_FALSE(rig.monitor.running);
    EXPECT_TRUE(rig.output.running);
    for (int i = 0; i < 500; ++i)
        rig.channel.Tick();
    EXPECT_EQ(rig.phase(), ChannelPhase::Paused);

    rig.channel.PauseClick(); // resume
    // Resuming goes straight to RampUp without reloading the step, taking the same 48 ticks to
    // reach Running, and the time left is unchanged.
    EXPECT_EQ(rig.phase(), ChannelPhase::RampUp);
    EXPECT_EQ(rig.status(), "Busy");
    EXPECT_TRUE(rig.monitor.running);
    EXPECT_EQ(rig.tickUntil([&] { return running(); }), 48);
    EXPECT_EQ(rig.controls.stepTime.caption(), timeLeft);
    EXPECT_EQ(runningTicks(), 9 + 105 * 10); // the rest of the second, then 1:45 and the end
}

TEST_F(Tick, SkipOnTheLastStepStopsTheChannel)
{
    // Skip ends the running part within a second, and with no further row the channel goes on to
    // stop.
    rig.setQueue({{"1000", "3"}});
    rig.startAndReachRunning();
    rig.channel.Tick();
    rig.channel.SkipClick();
    EXPECT_LE(runningTicks(), 10);
    EXPECT_GT(rig.tickUntil([&] { return stopped(); }, 200), 0);
}

TEST_F(Tick, StopEmptiesTheQueueAndSwitchesOff)
{
    rig.channel.live().LdDefaults();
    // With a selection waiting, Load Selected must stay disabled until the queue has been emptied.
    rig.selectionRows = 1;
    rig.channel.Tick();
    rig.startAndReachRunning();
    for (int i = 0; i < 66; ++i)
        rig.channel.Tick();
    // 66 ticks from Running take 6 s off the 18-minute default queue.
    ASSERT_EQ(rig.controls.queueTime.caption(), "00:17:54");
    rig.channel.StopClick();
    EXPECT_EQ(rig.status(), "STOP");
    EXPECT_EQ(rig.controls.programsStatus.caption(), "STOP");
    EXPECT_FALSE(rig.loadSelected.enabled()); // a selection waits for the tick that empties the queue
    EXPECT_TRUE(rig.imprint.enabled());
    for (ButtonModel* b : {&rig.controls.start, &rig.controls.stop, &rig.controls.pause, &rig.controls.skip})
        EXPECT_FALSE(b->enabled());

    // The tick after StopClick empties the queue, clears the step count, time and estimated end,
    // and frees Load Selected.
    rig.channel.Tick();
    EXPECT_TRUE(rig.loadSelected.enabled());
    EXPECT_EQ(rig.controls.queue.rowCount(), 0);
    EXPECT_EQ(rig.controls.stepCount.caption(), "0");
    EXPECT_EQ(rig.controls.queueTime.caption(), "00:00:00"); // nothing is left of the queue
    EXPECT_EQ(rig.controls.estimatedEnd.text(), "");
    EXPECT_EQ(rig.tickUntil([&] { return rig.frequencyRegister() == 1; }), 17); // RampDownFreq from 396 Hz
    EXPECT_TRUE(rig.output.running);
    // One tick after the frequency ramp ends, the output is off.
    rig.channel.Tick();
    EXPECT_TRUE(stopped());
    for (int i = 0; i < 5; ++i)
        rig.channel.Tick();
    EXPECT_FALSE(rig.controls.start.enabled());

    // A new queue counts whole minutes, not the seconds the stopped step had left.
    rig.channel.live().ApoSetClick();
    // The new queue is counted in whole minutes again, and Start is enabled.
    rig.channel.Tick();
    EXPECT_EQ(rig.controls.queueTime.caption(), "00:18:00");
    EXPECT_TRUE(rig.controls.start.enabled());
}

// Apo-Set replaces the queue whatever the channel does; "Frequencies" and "Time Left" show
// the new queue: on a ready channel from the next tick, on a playing one the count at once.
TEST_F(Tick, ApoSetShowsTheCountOfTheNewQueue)
{
    // Two 10-minute rows give 00:20:00.
    rig.setQueue({{"1000", "10"}, {"2000", "10"}});
    rig.channel.Tick();
    ASSERT_TRUE(rig.controls.start.enabled());
    ASSERT_EQ(rig.controls.queueTime.caption(), "00:20:00");
    rig.channel.live().ApoSetClick();
    rig.channel.Tick();
    EXPECT_EQ(rig.controls.stepCount.caption(), "6");
    EXPECT_EQ(rig.controls.queueTime.caption(), "00:18:00");
    EXPECT_TRUE(rig.controls.start.enabled());

    // Apo-Set while playing shows the new count at once and keeps Start disabled; the playing step
    // goes on, so the status stays RUN.
    rig.startAndReachRunning();
    rig.channel.live().ApoSetClick();
    EXPECT_EQ(rig.controls.stepCount.caption(), "6");
    EXPECT_FALSE(rig.controls.start.enabled());
    rig.channel.Tick();
    EXPECT_EQ(rig.status(), "RUN");
}

TEST_F(Tick, StepAbove22000HzRampsToTheTopAndCountsItsTime)
{
    // 30000 Hz lies above the top, so the register stops at 2200000. The longer ramp takes 131
    // ticks, and the 3-second step then runs 30 + 10 ticks.
    rig.setQueue({{"30000", "0.05"}});
    EXPECT_EQ(rig.startAndReachRunning(), 131);
    EXPECT_EQ(rig.frequencyRegister(), 2200000);
    s.TenthCount = 0;
    EXPECT_EQ(runningTicks(), 40);
}

TEST_F(Tick, UnplayableRowsAreSkippedWithOneMessageEach)
{
    RecordingErrorPresenter errors;
    // Tick runs inside the Dispatcher so that the error for a bad row reaches the recording
    // presenter instead of ending the test.
    Dispatcher dispatcher(errors);
    // Row 1 has a bad frequency and row 3 a bad time; each is skipped with one message naming the
    // text and the row, and the rest play in order.
    rig.setQueue({{"abc", "0.05"}, {"440", "0.05"}, {"500", "x"}, {"528", "0.05"}});
    rig.channel.Tick();
    rig.channel.StartClick();
    std::vector<double> played;
    for (int i = 0; i < 2000 && !stopped(); ++i) {
        dispatcher.run([&] { rig.channel.Tick(); });
        if (running() && (played.empty() || played.back() != s.BaseFreq))
            played.push_back(s.BaseFreq);
    }
    EXPECT_TRUE(stopped());
    EXPECT_EQ(played, (std::vector<double>{440, 528}));
    ASSERT_EQ(errors.errors.size(), 2);
    EXPECT_TRUE(errors.errors[0].contains("\"abc\" in row 1")) << errors.errors[0].toStdString();
    EXPECT_TRUE(errors.errors[1].contains("\"500\" in row 3")) << errors.errors[1].toStdString();
    EXPECT_EQ(s.FreqCount, 2); // 528 played as the second step
}

// Channel 1's first step has Beat 7 while channel 2 is idle.
class Beat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channel 2 loads defaults but is never started; it plays only as channel 1's partner.
        p.one.setQueue({{"1000", "1", "0", "0", "0", "0", "0", "7"}});
        p.two.channel.live().LdDefaults();
        p.run(100);
        p.one.channel.StartClick();
        p.run(10000);
    }
    ChannelPair p;
};

TEST_F(Beat, PartnerPlaysTheStepPlusTheBeat)
{
    EXPECT_TRUE(p.one.state().BeatLink);
    EXPECT_FALSE(p.two.state().BeatLink);
    EXPECT_EQ(p.two.controls.queue.rowCount(), 0);
    EXPECT_EQ(p.two.controls.stepCount.caption(), "0");
    EXPECT_DOUBLE_EQ(p.one.generator.frequency, 1000);
    // The partner plays the driver's 1000 Hz plus the beat of 7, without queue rows, estimated
    // end, Pause, or a beat of its own.
    EXPECT_DOUBLE_EQ(p.two.generator.frequency, 1007);
    EXPECT_EQ(p.one.status(), "RUN");
    EXPECT_EQ(p.two.status(), "Beat");
    EXPECT_EQ(p.two.controls.estimatedEnd.text(), "");
    EXPECT_FALSE(p.two.controls.pause.enabled());
    EXPECT_EQ(p.two.controls.beat.spin.value(), 0);
    EXPECT_TRUE(p.two.output.running);
}

TEST_F(Beat, StopOnTheDriverStopsBoth)
{
    // Stop on the driver clears the beat link and shows STOP on the partner at once; both then
    // switch off fully.
    p.one.channel.StopClick();
    EXPECT_FALSE(p.one.state().BeatLink);
    EXPECT_EQ(p.two.status(), "STOP");
    p.run(10000);
    for (ChannelRig* r : {&p.one, &p.two}) {
        EXPECT_EQ(r->status(), "STOP");
        EXPECT_FALSE(r->output.running);
        EXPECT_EQ(r->frequencyRegister(), 1);
        EXPECT_EQ(r->controls.queue.rowCount(), 0);
    }
}

TEST_F(Beat, PauseAndSkipOnTheDriverActOnThePartner)
{
    // Pause and resume on the driver are mirrored by the partner, which returns to 1007 Hz.
    p.one.channel.PauseClick();
    p.run(8000);
    EXPECT_EQ(p.one.status(), "PAUSE");
    EXPECT_EQ(p.two.status(), "PAUSE");
    p.one.channel.PauseClick();
    p.run(8000);
    EXPECT_EQ(p.one.status(), "RUN");
    EXPECT_EQ(p.two.status(), "Beat");
    EXPECT_DOUBLE_EQ(p.two.generator.frequency, 1007);

    // Skip ends the driver's step, and the partner leaves Running with it.
    p.one.channel.SkipClick();
    p.run(1000);
    EXPECT_EQ(p.one.phase(), ChannelPhase::StepEnding);
    EXPECT_NE(p.two.phase(), ChannelPhase::Running);
}

TEST_F(Beat, BothStopAtTheEndOfTheStep)
{
    // The driver's 1-minute step ends well within this run, and both channels stop with it.
    p.run(80000);
    EXPECT_TRUE(p.one.status() == "STOP" && !p.one.output.running);
    EXPECT_TRUE(p.two.status() == "STOP" && !p.two.output.running);
}

} // namespace

/*
 * Tests how a channel loads the first queued row into its state and controls: sweep setup,
 * clamping of spin values, the wave and modulation switches, fractional times, rows that move to
 * the end, and rows that fail to convert. Further tests cover the queue's total time, the capped
 * time displays and the estimated end worked out from the fake clock. LoadFreq and the other
 * members are called directly, so each check sees the result of one call without ticking.
 */
#include "ChannelRig.h"

#include "channel/TimeText.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

namespace {

class Load : public ::testing::Test {
protected:
    FakeClock clock;
    ChannelRig rig{1, clock};
    // Bound after rig, so it refers to that rig's state.
    ChannelState& s = rig.state();
};

// A row of start frequency, time in minutes, stop frequency and step, with whether a sweep is
// expected, its direction and the ticks between sweep steps.
struct SweepCase {
    const char* name;
    QStringList row;
    bool on;
    bool up;
    int ticks;
};

class Sweep : public Load, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweep, IntervalAndDirection)
{
    const SweepCase& c = GetParam();
    rig.setQueue({c.row});
    rig.channel.LoadFreq();
    EXPECT_EQ(s.SweepOn, c.on);
    EXPECT_EQ(rig.controls.sweepLed.colour(), c.on ? ChannelColours::lit : ChannelColours::unlit);
    if (c.on) {
        EXPECT_EQ(s.SweepUp, c.up);
        EXPECT_EQ(s.SweepTicks, c.ticks);
    } else {
        // A row without a sweep leaves the stop and step frequencies at zero.
        EXPECT_EQ(s.StopFreq, 0);
        EXPECT_EQ(s.StepFreq, 0);
    }
}

// The expected counts fit 600 ticks per minute spread over the number of steps: Upward has 100
// steps of 10 Hz in 6000 ticks, 60 each; FractionalTime has 30 steps in 300 ticks, 10 each;
// DownwardEveryTick has 1000 steps in 600 ticks, which truncates to 0.
INSTANTIATE_TEST_SUITE_P(
    Load, Sweep,
    ::testing::Values(SweepCase{"Upward", {"1000", "10", "2000", "10"}, true, true, 60},
                      SweepCase{"DownwardEveryTick", {"2000", "1", "1000", "1"}, true, false, 0},
                      SweepCase{"TimeZero", {"1000", "0", "2000", "10"}, true, true, 0},
                      SweepCase{
                          "FractionalTimeCountsItsSeconds", {"1000", "0.5", "1300", "10"}, true, true, 10},
                      SweepCase{"StopEqualsStart", {"1000", "5", "1000", "10"}, false, false, 0},
                      SweepCase{"Zeros", {"1000", "5", "0.00", "0.00"}, false, false, 0},
                      SweepCase{"EmptyStep", {"1000", "5", "2000", ""}, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Load, TakesRow0IntoStateSpinsAndSwitches)
{
    rig.setQueue({{"528.5", "3", "", "", "150", "900", "5000", "7", "999", "True", "False"}, {"396", "3"}});
    // A start request is set so the test can see LoadFreq clear it.
    s.Requests.start = true;
    rig.channel.LoadFreq();

    EXPECT_EQ(s.CurFreq, 528.5);
    EXPECT_EQ(s.BaseFreq, 528.5);
    EXPECT_EQ(s.FreqMinutes, 3);
    EXPECT_EQ(rig.controls.frequency.caption(), "528.5"); // the cell text as it stands
    EXPECT_EQ(rig.controls.swing.spin.value(), 99);       // clamped
    EXPECT_EQ(rig.controls.rate.spin.value(), 900);
    EXPECT_EQ(rig.controls.burst.spin.value(), 900);
    EXPECT_EQ(rig.controls.beat.spin.value(), 7);
    EXPECT_EQ(rig.controls.radio.spin.value(), 0); // 999 means none
    EXPECT_EQ(rig.controls.modSwitch.position(), 0);
    EXPECT_EQ(rig.controls.modLed.caption(), "On");
    EXPECT_EQ(rig.controls.waveSwitch.position(), 1);
    EXPECT_EQ(rig.generator.wave, Waveform::Square);
    EXPECT_EQ(rig.monitorGenerator.wave, Waveform::Square);
    EXPECT_EQ(rig.controls.waveLed.caption(), "SQ");
    EXPECT_EQ(s.Phase, ChannelPhase::StepLoaded);
    EXPECT_FALSE(s.Requests.start);
    ASSERT_EQ(rig.controls.queue.rowCount(), 1); // the row left the queue
    EXPECT_EQ(rig.controls.queue.cell(0, 0), "396");
}

TEST_F(Load, SwingNeedsBothSwingAndRate)
{
    // The row gives a swing of 20 with an empty rate.
    rig.setQueue({{"1000", "1", "", "", "20", ""}});
    rig.controls.swing.spin.setValue(5);
    rig.controls.rate.spin.setValue(5);
    // A swing without a rate loads as no swing: both spins end at zero, overwriting the values set
    // here.
    rig.channel.LoadFreq();
    EXPECT_EQ(rig.controls.swing.spin.value(), 0);
    EXPECT_EQ(rig.controls.rate.spin.value(), 0);
}

TEST_F(Load, RadionicsStepCyclesToTheEnd)
{
    // A non-zero radionics value in column 8 sends the row to the end of the queue instead of
    // dropping it.
    rig.setQueue({{"1000", "1", "0", "0", "0", "0", "0", "0", "2"}, {"2000", "1"}});
    const QStringList first = rig.controls.queue.rowCells(0);
    rig.channel.LoadFreq();
    EXPECT_EQ(rig.controls.radio.spin.value(), 2);
    ASSERT_EQ(rig.controls.queue.rowCount(), 2);
    EXPECT_EQ(rig.controls.queue.cell(0, 0), "2000");
    EXPECT_EQ(rig.controls.queue.rowCells(1), first);
}

TEST_F(Load, FractionalTimeGivesMinutesAndSeconds)
{
    const struct {
        const char* time;
        int minutes;
        int seconds;
    } cases[] = {{"1.25", 1, 15}, {"0.5", 0, 30}, {"2", 2, 0}, {"0.0099", 0, 1}, {"-3", 0, 0}};
    for (const auto& c : cases) {
        rig.setQueue({{"1000", c.time}});
        rig.channel.LoadFreq();
        EXPECT_EQ(s.FreqMinutes, c.minutes) << c.time;
        EXPECT_EQ(s.StartSecs, c.seconds) << c.time;
    }
}

TEST_F(Load, UnplayableRowLeavesTheQueueWithOneErrorNamingIt)
{
    // Each bad cell must be quoted in the message; the swing column needs an integer, so 5.5 fails
    // there.
    const struct {
        QStringList row;
        const char* named;
    } cases[] = {
        {{"abc", "3"}, "\"abc\""},
        {{"", "3"}, "\"\""},
        {{"528", ""}, "\"528\""},
        {{"528", "x"}, "'x'"},
        {{"528", "3", "1e", "1"}, "'1e'"},
        {{"528", "3", "", "", "5.5", "100"}, "'5.5' is not a valid integer value"},
        {{"528", "3", "", "", "", "", "", "", "two"}, "'two'"},
    };
    for (const auto& c : cases) {
        rig.setQueue({c.row, {"396", "3"}});
        // Start is clicked so the start request is set, and CurFreq is marked so the test can show
        // that the failed load changes no state.
        rig.channel.StartClick();
        s.CurFreq = 12;
        try {
            rig.channel.LoadFreq();
            ADD_FAILURE() << "no error for " << c.row.join(',').toStdString();
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            // The message names the failing row counted from one.
            EXPECT_NE(std::string(e.what()).find("row 1"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(s.Requests.start); // tried again by the next tick
        EXPECT_EQ(s.CurFreq, 12);
        // The bad row is removed even though loading failed, so the next try reaches the row after
        // it.
        ASSERT_EQ(rig.controls.queue.rowCount(), 1);
        EXPECT_EQ(rig.controls.queue.cell(0, 0), "396");
    }
}

TEST_F(Load, QueueTotalCountsWholeMinutesOfTheSum)
{
    // 3 + 2.5 + 0.75 = 6.25 gives 6 whole minutes; "x", "-1" and the empty time add nothing.
    rig.setQueue({{"1", "3"}, {"2", "2.5"}, {"3", "x"}, {"4", "-1"}, {"5", ""}, {"6", "0.75"}});
    rig.channel.QueueTotal();
    EXPECT_EQ(s.TotalMinutes, 6);
    EXPECT_EQ(rig.controls.queueTime.caption(), "00:06:00");
}

TEST_F(Load, TimeDisplaysCapAt6000Minutes)
{
    // 7000 minutes are capped at 6000, shown as 100 hours plus the 7 seconds left.
    s.FreqMinutes = 7000;
    s.TotalMinutes = 125;
    s.SecsLeft = 7;
    rig.channel.DispFrTime();
    rig.channel.DispTimeLeft();
    EXPECT_EQ(rig.controls.stepTime.caption(), "100:00:07");
    EXPECT_EQ(s.FreqMinutes, 6000);
    // 125 minutes show as 02:05, with the same seconds.
    EXPECT_EQ(rig.controls.queueTime.caption(), "02:05:07");
}

TEST(TimeTextTest, EstimatedEndOnTheTwelveHourClock)
{
    // The day comes first, a comma precedes the time, and the clock is twelve-hour: midnight is 12
    // AM and noon is 12 PM.
    EXPECT_EQ(TimeText::estimatedEnd(QDateTime(QDate(2024, 12, 25), QTime(15, 45))), "25/12/2024 ,03:45 PM");
    EXPECT_EQ(TimeText::estimatedEnd(QDateTime(QDate(2025, 1, 2), QTime(0, 5))), "02/01/2025 ,12:05 AM");
    EXPECT_EQ(TimeText::estimatedEnd(QDateTime(QDate(2025, 1, 2), QTime(12, 0))), "02/01/2025 ,12:00 PM");
}

TEST_F(Load, EstimatedEndFromQueueTimeOrRadionics)
{
    clock.time = QDateTime(QDate(2024, 12, 25), QTime(15, 27));
    s.TotalMinutes = 18;
    rig.controls.showStatus(ChannelStatus::Run);
    // In Run status the end is now plus the queue total: 15:27 plus 18 minutes is 15:45.
    rig.channel.ShowEstimatedEnd();
    EXPECT_EQ(rig.controls.estimatedEnd.text(), "25/12/2024 ,03:45 PM");

    rig.controls.radio.spin.setValue(1);
    s.RadioTicks = 6000; // 10 minutes of the hour used
    // With radionics on, the rest of the hour counts instead: 50 minutes from 15:27 gives 16:17.
    rig.channel.ShowEstimatedEnd();
    EXPECT_EQ(rig.controls.estimatedEnd.text(), "25/12/2024 ,04:17 PM");

    // In Stop or Beat status the estimated end is blanked.
    for (ChannelStatus status : {ChannelStatus::Stop, ChannelStatus::Beat}) {
        rig.controls.showStatus(status);
        rig.channel.ShowEstimatedEnd();
        EXPECT_EQ(rig.controls.estimatedEnd.text(), "");
    }
}

} // namespace

/*
 * Tests a channel's controls through a ChannelRig. It checks that register and switch changes
 * reach both generators, along with the spin, Set and Zero clicks of the live values, the Apo Set
 * defaults, Clear Freq and when Start is enabled. Each test drives the channel by clicks and
 * ticks, then reads back captions, colours, queue cells and the fake devices. Ticks are issued by
 * hand, so each state change is checked after a stated number of them.
 */
#include "ChannelRig.h"

#include <gtest/gtest.h>

namespace {

class Controls : public ::testing::Test {
protected:
    // Fills the queue with n identical rows of 1000 Hz for one minute, with the other values at
    // zero.
    void setRows(int n)
    {
        rig.controls.queue.clearRows();
        for (int i = 0; i < n; ++i)
            rig.controls.queue.addRow({"1000", "1", "0", "0", "0", "0", "0", "0", "0", "False", "True"});
    }
    // Reads one column of every row, from top to bottom.
    QStringList column(int col)
    {
        QStringList out;
        for (int row = 0; row < rig.controls.queue.rowCount(); ++row)
            out << rig.controls.queue.cell(col, row);
        return out;
    }

    FakeClock clock;
    ChannelRig rig{1, clock};
    // Declared after rig, so the rig exists when this reference to its live controls is bound.
    ChannelLiveControls& live = rig.channel.live();
};

TEST_F(Controls, NamesAndCaptionsOfTheTwins)
{
    // A second rig with its own clock shows the object names and partner captions that change with
    // the channel number.
    FakeClock c2;
    ChannelRig two(2, c2);
    EXPECT_EQ(rig.controls.start.objectName(), "Button3");
    EXPECT_EQ(two.controls.start.objectName(), "Button4");
    EXPECT_EQ(two.controls.clearFreq.objectName(), "Button23");
    EXPECT_EQ(two.controls.apoSet.objectName(), "Button24");
    EXPECT_EQ(two.controls.queue.objectName(), "Grid2");
    // Each channel's beat caption names the other channel.
    EXPECT_EQ(rig.controls.beat.spin.caption(), "Beat C2 hz");
    EXPECT_EQ(two.controls.beat.spin.caption(), "Beat C1 hz");
    EXPECT_EQ(rig.controls.queue.column(7).header, "Beat2");
    EXPECT_EQ(two.controls.queue.column(7).header, "Beat1");
    EXPECT_FALSE(rig.controls.start.enabled());
}

TEST_F(Controls, RegistersAndWaveSwitchDriveBothGenerators)
{
    // The register counts hundredths of a hertz: position 52850 gives 528.5 Hz and the caption
    // "528.50".
    rig.controls.frequencyRegister.setPosition(52850);
    EXPECT_DOUBLE_EQ(rig.generator.frequency, 528.5);
    EXPECT_DOUBLE_EQ(rig.monitorGenerator.frequency, 528.5);
    EXPECT_EQ(rig.controls.frequency.caption(), "528.50");
    rig.controls.frequencyRegister.setPosition(0);
    // Position 0 still gives 0.01 Hz, one register step.
    EXPECT_DOUBLE_EQ(rig.generator.frequency, 0.01);

    rig.controls.levelRegister.setPosition(20000);
    // Level register position 20000 gives amplitude 16000 on both generators.
    EXPECT_EQ(rig.generator.amplitude, 16000);
    EXPECT_EQ(rig.monitorGenerator.amplitude, 16000);

    rig.controls.waveSwitch.setPosition(1);
    EXPECT_EQ(rig.generator.wave, Waveform::Square);
    EXPECT_EQ(rig.monitorGenerator.wave, Waveform::Square);
    EXPECT_EQ(rig.controls.waveLed.caption(), "SQ");
    EXPECT_EQ(rig.controls.waveLed.colour(), ChannelColours::unlit);

    // Start applies the switch's waveform again.
    setRows(1);
    // Counted from here, so only the waveform set made by Start is seen.
    const int before = rig.generator.waveSets;
    rig.channel.StartClick();
    EXPECT_EQ(rig.generator.waveSets, before + 1);
}

TEST_F(Controls, SpinClicksAddAndClamp)
{
    rig.controls.swing.spin.setValue(95);
    // Swing is clamped at 99 when a click would take 95 past it.
    live.SpinClick(LiveValue::Swing);
    EXPECT_EQ(rig.controls.swing.spin.value(), 99);
    rig.controls.beat.spin.setValue(50);
    live.SpinClick(LiveValue::Beat);
    // A beat click adds 100 here: 50 becomes 150.
    EXPECT_EQ(rig.controls.beat.spin.value(), 150);
}

TEST_F(Controls, SetAndZeroWriteTheColumnOfEveryRow)
{
    setRows(4);
    rig.controls.burst.spin.setValue(300);
    // Set copies the spin's value into the matching column of every row and colours the Set button
    // by whether that value is zero.
    live.SetClick(LiveValue::Burst);
    EXPECT_EQ(column(FrequencyStep::Burst), QStringList({"300", "300", "300", "300"}));
    EXPECT_EQ(rig.controls.burst.set.colour(), ChannelColours::setNonZero);

    live.ZeroClick(LiveValue::Burst);
    EXPECT_EQ(rig.controls.burst.spin.value(), 0);
    EXPECT_EQ(column(FrequencyStep::Burst), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(rig.controls.burst.set.colour(), ChannelColours::setZero);

    rig.controls.waveSwitch.setPosition(1);
    // With the switch on square, Wave Set writes "False" into each row's Sine cell.
    live.WaveSetClick();
    EXPECT_EQ(column(FrequencyStep::Sine), QStringList({"False", "False", "False", "False"}));
    EXPECT_EQ(rig.controls.waveSet.colour(), ChannelColours::setZero);
}

TEST_F(Controls, SetOnAnEmptyQueueOnlyColours)
{
    rig.controls.radio.spin.setValue(2);
    // With no rows, only the button colour changes.
    live.SetClick(LiveValue::Radio);
    EXPECT_EQ(rig.controls.radio.set.colour(), ChannelColours::setNonZero);
    EXPECT_EQ(rig.controls.queue.rowCount(), 0);

    rig.controls.waveSwitch.setPosition(1);
    live.WaveSetClick(); // nothing at all
    EXPECT_EQ(rig.controls.waveSet.colour(), ChannelColours::setNonZero);
}

TEST_F(Controls, BurstZeroRestartsTheOutputOfAnActiveChannel)
{
    setRows(1);
    // While the channel is idle, zeroing the burst starts nothing.
    live.ZeroClick(LiveValue::Burst);
    EXPECT_EQ(rig.output.starts, 0); // idle

    rig.setQueue({{"1000", "1", "0", "0", "0", "0", "150"}});
    // The single row carries a burst of 150, so the level alternates during the step.
    rig.startAndReachRunning();
    rig.channel.Tick();
    rig.channel.Tick(); // silent half of the burst
    ASSERT_EQ(rig.level(), 0);
    // The output is stopped by hand so the test can see Zero start it again.
    rig.output.stop();
    // Zeroing the burst of a running channel ends the burst and restarts the output and the
    // monitor; the next tick brings the level back to 16000.
    live.ZeroClick(LiveValue::Burst);
    EXPECT_EQ(rig.state().BurstTime, 0);
    EXPECT_TRUE(rig.output.running);
    EXPECT_TRUE(rig.monitor.running);
    rig.channel.Tick();
    EXPECT_EQ(rig.level(), 16000);
}

TEST_F(Controls, ApoSetLoadsTheDefaultsOnAStoppedChannel)
{
    // Clear Freq and a tick leave the channel stopped and empty before Apo Set.
    rig.channel.ClearFreqClick();
    rig.channel.Tick();
    rig.controls.waveSwitch.setPosition(1);
    rig.controls.swing.spin.setValue(20);
    live.ApoSetClick();
    // Apo Set fills six default rows, resets the wave switch to sine and colours the Set buttons,
    // but leaves the spin values as they are.
    EXPECT_EQ(rig.controls.queue.rowCount(), 6);
    EXPECT_EQ(column(FrequencyStep::Frequency), QStringList({"396", "417", "528", "639", "741", "852"}));
    EXPECT_EQ(rig.status(), "Loaded");
    EXPECT_EQ(rig.controls.programsStatus.caption(), "STOP");
    EXPECT_EQ(rig.controls.waveSwitch.position(), 0);
    EXPECT_EQ(rig.generator.wave, Waveform::Sine);
    EXPECT_EQ(rig.controls.waveSet.colour(), ChannelColours::setNonZero);
    EXPECT_EQ(rig.controls.swing.set.colour(), ChannelColours::setZero);
    EXPECT_EQ(rig.controls.swing.spin.value(), 20); // the spins keep their values

    // The step count and Start follow only on the next tick.
    rig.channel.Tick();
    EXPECT_EQ(rig.controls.stepCount.caption(), "6");
    EXPECT_TRUE(rig.controls.start.enabled());
}

TEST_F(Controls, ClearFreqResetsTheChannel)
{
    setRows(3);
    rig.controls.radio.spin.setValue(5);
    rig.controls.frequency.setCaption("528.00");
    // Rows selected on another page do not re-enable Load Selected until a tick has passed.
    rig.selectionRows = 2;
    rig.channel.ClearFreqClick();
    EXPECT_EQ(rig.controls.queue.rowCount(), 0);
    EXPECT_EQ(rig.status(), "STOP");
    EXPECT_EQ(rig.controls.frequency.caption(), "0.00");
    EXPECT_EQ(rig.controls.radio.spin.value(), 0);
    EXPECT_FALSE(rig.loadSelected.enabled()); // until the next tick
    EXPECT_TRUE(rig.imprint.enabled());
    // Three ticks are enough for the channel to settle idle with no output started.
    for (int i = 0; i < 3; ++i)
        rig.channel.Tick();
    EXPECT_TRUE(rig.loadSelected.enabled());
    EXPECT_TRUE(rig.channel.idle());
    EXPECT_EQ(rig.output.starts, 0);
}

TEST_F(Controls, ImprintingKeepsStartDisabled)
{
    setRows(2);
    // A running imprint count keeps Start disabled even with rows queued, while the step count
    // still updates.
    rig.imprintCounter = 5;
    rig.channel.Tick();
    rig.channel.Tick();
    EXPECT_FALSE(rig.controls.start.enabled());
    EXPECT_EQ(rig.controls.stepCount.caption(), "2");
    rig.imprintCounter = 0;
    // The first tick after the count reaches zero enables Start.
    rig.channel.Tick();
    EXPECT_TRUE(rig.controls.start.enabled());
}

// As after Stop and an imprinting run: nothing to start, so nothing changes.
TEST_F(Controls, StartOnAnEmptyQueueChangesNothing)
{
    rig.channel.ClearFreqClick();
    rig.imprint.setEnabled(true);
    rig.channel.Tick();
    // With an empty queue, Start neither disables Imprint nor stops the imprint timer, and the
    // timer interval stays at its 100 ms default.
    rig.channel.StartClick();
    EXPECT_TRUE(rig.imprint.enabled());
    EXPECT_EQ(rig.imprintTimerStops, 0);
    for (int i = 0; i < 20; ++i)
        rig.channel.Tick();
    EXPECT_TRUE(rig.channel.idle());
    EXPECT_EQ(rig.status(), "STOP");
    EXPECT_EQ(rig.timer.interval, 100);
    EXPECT_EQ(rig.output.starts, 0);
}

} // namespace

/*
 * Drives channel 1's imprinting half on a pair of fake channels, one simulated second at a time,
 * and checks the memo text, the picture, both generators, both streams and the buttons after each
 * step. ImprintRig hands the half channel 1's own components, a data folder with three pictures
 * and a three-row conditions grid. Its constructor runs the pair for 300 ms, so both channels are
 * idle with a queued row before a test acts. Each test then presses Imprint, Cancel or channel
 * buttons and advances time through second() or pair.run(). The cases cover the full 29-second
 * sequence, an empty queue, cancelling, an output that fails to open, a device lost mid-run,
 * frequency checking, channel-engine presses during a run, refusal on a busy channel or beat
 * partner, End, and sorting the condition list.
 */
#include "app/DataFolder.h"

#include "app/StartupTables.h"
#include "channel/ChannelRig.h"
#include "health/ImprintingHalf.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The memo texts the sequence shows; the sequence test picks one of them from the elapsed second.
const QString Started = u"Channel 1 Imprinting Process STARTED"_qs;
const QString Swing = u"Swing the bottle clock-wise"_qs;
const QString Place = u"Place the bottle on Imprinter Disk"_qs;
const QString Clearing = u"Clearing Memory"_qs;
const QString Imprinting = u"Imprinting"_qs;
const QString Finished = u"Finished Imprinting"_qs;

// Given to the half as channel 1's output so the first tone's start throws, as an output that
// cannot open does; stops counts the calls so a test can check that the failure stops the stream
// exactly once.
struct FailingStream : ChannelStream {
    void start() override { throw std::runtime_error("WaveOutOpen:\n\rUnable to open device"); }
    void stop() override { ++stops; }
    int stops = 0;
};

// Channel 1's half of the page on a pair of channels with fake devices; the half drives
// channel 1's own fakes, as the form's half drives the channel's components.
struct ImprintRig {
    // A null output keeps channel 1's own fake output; a non-null one replaces only the output the
    // half gets, not the channel's. The half is the last member declared, so data, pair,
    // conditions, picture and stepTimer are already constructed when it takes references to them;
    // moving it above them would hand it unbuilt objects.
    explicit ImprintRig(ChannelStream* output = nullptr)
        : half(1,
               ImprintingControls{conditions, pair.one.imprint, picture, stepTimer, pair.one.imprintCounter,
                                  pair.one.controls.start},
               pair.one.channel,
               ImprintingDevices{pair.one.generator, pair.one.monitorGenerator,
                                 output ? *output : pair.one.output, pair.one.monitor},
               DataPaths(data.dir.path()))
    {
        // Each picture holds a short byte string as its image data, so a test can tell which one
        // is shown by comparing bytes: "disk", "swing" or "idle".
        data.write(u"ZVPh/imp1.jpg"_qs, "disk");
        data.write(u"ZVPh/imp2.jpg"_qs, "swing");
        data.write(u"ZVPh/imp3.jpg"_qs, "idle");
        // Starts on the idle bytes, which are also imp3's, so the first seconds, before the swing
        // picture, compare equal.
        picture.setImageData("idle");
        // 728 is the whole number the sequence test plays; 7.5 and 1550 give the sort test a row
        // that a numeric sort and a text sort order differently.
        conditions.addRow({u"Calm"_qs, u"728"_qs});
        conditions.addRow({u"Bad"_qs, u"7.5"_qs});
        conditions.addRow({u"Alert"_qs, u"1550"_qs});
        // Both channels idle with their queues, as after start-up.
        pair.one.setQueue({{u"396"_qs, u"3"_qs}});
        pair.two.setQueue({{u"500"_qs, u"3"_qs}});
        // 300 ms of channel ticks lets both channels settle into idle before the half acts.
        pair.run(300);
    }

    // The step timer's tick, as the form delivers it: only while the timer runs.
    void step()
    {
        // Without this guard, a test could deliver a tick after the half stopped its timer; the
        // failure test relies on step() doing nothing once the run has ended.
        if (stepTimer.enabled())
            half.StepTimer();
    }
    // One second: ten channel ticks, then the step timer.
    void second()
    {
        // run() takes milliseconds: 1000 here, 100 per tick in runUntil.
        pair.run(1000);
        step();
    }
    void seconds(int n)
    {
        for (int i = 0; i < n; ++i)
            second();
    }
    // Channel ticks until done holds (at most a minute); returns whether it did.
    bool runUntil(const std::function<bool()>& done)
    {
        // At most 600 ticks of 100 ms, a minute; the loop stops early once done holds, and the
        // final call lets the caller assert on it.
        for (int i = 0; i < 600 && !done(); ++i)
            pair.run(100);
        return done();
    }
    bool playing() { return pair.one.status() == u"RUN"_qs; }
    QString memo() const { return half.messages.text(); }
    FakeGenerator& gen() { return pair.one.generator; }

    DataFolder data;
    ChannelPair pair;
    GridModel conditions{u"NextGrid8"_qs, StartupTables::imprintingColumns()};
    PictureModel picture{u"Image4"_qs};
    ManualUiTimer stepTimer{u"Timer5"_qs};
    ImprintingHalf half;
};

} // namespace

// The whole sequence at 728 Hz, second by second.
TEST(Imprinting, SequenceShowsTextsPicturesAndTonesEverySecond)
{
    ImprintRig rig;
    // Clicking the Calm row copies its frequency into the edit. The frequency is checked only when
    // Imprint is pressed.
    rig.half.ConditionClick(0, 0);
    EXPECT_EQ(rig.half.frequencyEdit.text(), u"728"_qs);
    EXPECT_TRUE(rig.pair.one.controls.start.enabled());
    // The press lends channel 1 to the run: the counter starts at 1, Imprint and the channel's
    // Start turn off, Cancel and the step timer turn on.
    rig.half.ImprintClick();
    EXPECT_EQ(rig.pair.one.imprintCounter, 1);
    EXPECT_FALSE(rig.pair.one.imprint.enabled());
    EXPECT_TRUE(rig.half.cancel.enabled());
    EXPECT_FALSE(rig.pair.one.controls.start.enabled());
    EXPECT_TRUE(rig.stepTimer.enabled());

    // The schedule the half must keep, by second: 1-2 Started with the idle picture; 3-7 Swing
    // with the swing picture; 8-10 Place with the disk picture; 11-16 Clearing at 22000 Hz; 17-28
    // Imprinting at 728 Hz; 29 Finished with the idle picture again. For example, at t = 12 the
    // memo reads Clearing, the picture is "disk" and both generators play 22000 Hz at amplitude
    // 16000.
    for (int t = 1; t <= 29; ++t) {
        SCOPED_TRACE(t);
        rig.second();
        const QString text = t < 3    ? Started
                             : t < 8  ? Swing
                             : t < 11 ? Place
                             : t < 17 ? Clearing
                             : t < 29 ? Imprinting
                                      : Finished;
        const QByteArray picture = t < 3 || t == 29 ? "idle" : t < 8 ? "swing" : "disk";
        EXPECT_EQ(rig.memo(), text);
        EXPECT_EQ(rig.picture.imageData(), picture);
        // The tone runs from second 11 through 28: the output and the monitor stream both run, and
        // both generators play at amplitude 16000.
        const bool sounding = t >= 11 && t < 29;
        EXPECT_EQ(rig.gen().amplitude, sounding ? 16000 : 0);
        EXPECT_EQ(rig.pair.one.monitorGenerator.amplitude, sounding ? 16000 : 0);
        EXPECT_EQ(rig.pair.one.output.running, sounding);
        EXPECT_EQ(rig.pair.one.monitor.running, sounding);
        if (sounding) {
            const double hz = t < 17 ? 22000 : 728;
            EXPECT_EQ(rig.gen().frequency, hz);
            EXPECT_EQ(rig.pair.one.monitorGenerator.frequency, hz);
            EXPECT_EQ(rig.gen().wave, Waveform::Sine);
        }
        // Start stays off while the run goes, though the queue has a row.
        EXPECT_EQ(rig.pair.one.controls.start.enabled(), t == 29);
    }
    // Finishing undoes what the press did: the counter returns to 0, the timer stops, Imprint is
    // enabled again and Cancel is disabled.
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
    EXPECT_FALSE(rig.stepTimer.enabled());
    EXPECT_TRUE(rig.pair.one.imprint.enabled());
    EXPECT_FALSE(rig.half.cancel.enabled());
    // One start over the whole run: the move from 22000 Hz to 728 Hz at second 17 changes the
    // generator without restarting the stream.
    EXPECT_EQ(rig.pair.one.output.starts, 1);
    // The generators have the registers' values again; the second channel never moved.
    EXPECT_EQ(rig.gen().frequency, rig.pair.one.frequencyRegister() / 100.0);
    EXPECT_EQ(rig.pair.two.output.starts, 0);
}

// After Stop the queue is empty: the run ends with Start disabled, and Start changes nothing.
TEST(Imprinting, RunOnAnEmptyQueueLeavesStartDisabled)
{
    ImprintRig rig;
    // Stop empties channel 1's queue; the 300 ms after it let the channel reach its idle state
    // before the press.
    rig.pair.one.channel.StopClick();
    rig.pair.run(300);
    rig.half.ImprintClick();
    // 29 seconds carry the run through to Finished.
    rig.seconds(29);
    EXPECT_EQ(rig.memo(), Finished);
    EXPECT_FALSE(rig.pair.one.controls.start.enabled());

    // With nothing queued, Start leaves the channel at STOP after two seconds, and the button
    // stays disabled.
    rig.pair.one.channel.StartClick();
    rig.pair.run(2000);
    EXPECT_EQ(rig.pair.one.status(), u"STOP"_qs);
    EXPECT_TRUE(rig.pair.one.imprint.enabled());
    EXPECT_FALSE(rig.pair.one.controls.start.enabled());
}

TEST(Imprinting, CancelEndsWithinASecond)
{
    // 5 s falls in Swing, before any tone; 15 s falls in Clearing, with the tone on.
    for (const int at : {5, 15}) {
        SCOPED_TRACE(at);
        ImprintRig rig;
        rig.half.ImprintClick();
        rig.seconds(at);
        // The output stream starts only at second 11, so it runs at 15 s but not at 5 s.
        EXPECT_EQ(rig.pair.one.output.running, at > 11);
        rig.half.CancelClick();
        EXPECT_FALSE(rig.half.cancel.enabled());
        // Cancel sets the counter to 30, one past the last step at 29. The next tick then takes
        // the finishing path: Finished, silence, the idle picture and a counter of 0, all within
        // one second.
        EXPECT_EQ(rig.pair.one.imprintCounter, 30);
        rig.second();
        EXPECT_EQ(rig.memo(), Finished);
        EXPECT_EQ(rig.gen().amplitude, 0);
        EXPECT_FALSE(rig.pair.one.output.running);
        EXPECT_EQ(rig.pair.one.output.starts, at > 11 ? 1 : 0); // no tone at 5 s
        EXPECT_EQ(rig.picture.imageData(), QByteArray("idle"));
        EXPECT_EQ(rig.pair.one.imprintCounter, 0);
        EXPECT_TRUE(rig.pair.one.controls.start.enabled());
        EXPECT_TRUE(rig.pair.one.imprint.enabled());
        EXPECT_FALSE(rig.stepTimer.enabled());
    }
}

TEST(Imprinting, OutputFailureEndsTheRunOnceAndFreesTheChannel)
{
    FailingStream failing;
    ImprintRig rig(&failing);
    rig.half.ImprintClick();
    // Ten seconds reach Place. The next second's channel ticks run first, and its step tick is the
    // one at second 11 that starts the tone. The failing start throws out of that tick.
    rig.seconds(10);
    rig.pair.run(1000);
    // The half has already ended the run when the exception leaves StepTimer: the memo shows
    // FAILED, the generator is silent and the stream has been stopped once.
    EXPECT_THROW(rig.step(), std::runtime_error);
    EXPECT_EQ(rig.memo(), u"Channel 1 Imprinting Process FAILED"_qs);
    EXPECT_EQ(rig.gen().amplitude, 0);
    EXPECT_EQ(failing.stops, 1);
    EXPECT_FALSE(rig.pair.one.monitor.running);
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
    // With the timer off, no later tick reaches StepTimer, so the failure is not raised a second
    // time.
    EXPECT_FALSE(rig.stepTimer.enabled()); // no second error
    EXPECT_TRUE(rig.pair.one.controls.start.enabled());
    EXPECT_TRUE(rig.pair.one.imprint.enabled());
    EXPECT_FALSE(rig.pair.one.channel.lent());
    // The channel plays again.
    rig.pair.one.channel.StartClick();
    // The channel is no longer lent, so Start makes it play; runUntil waits up to a minute for the
    // RUN status.
    EXPECT_TRUE(rig.runUntil([&] { return rig.playing(); }));
}

TEST(Imprinting, OutputLostLaterEndsTheRunSilently)
{
    ImprintRig rig;
    rig.half.ImprintClick();
    // At 20 seconds the run is in Imprinting, with the tone on.
    rig.seconds(20);
    // The loss comes through the channel rather than a step tick, so the run ends without
    // throwing. The channel is freed back to idle, not left paused.
    rig.pair.one.channel.OutputFailed(); // as the stream reports its device gone
    EXPECT_EQ(rig.memo(), u"Channel 1 Imprinting Process FAILED"_qs);
    EXPECT_EQ(rig.gen().amplitude, 0);
    EXPECT_FALSE(rig.pair.one.output.running);
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
    EXPECT_FALSE(rig.stepTimer.enabled());
    EXPECT_FALSE(rig.pair.one.channel.lent());
    EXPECT_TRUE(rig.pair.one.channel.idle()); // the channel was not paused
    EXPECT_TRUE(rig.pair.one.controls.start.enabled());
}

TEST(Imprinting, FrequencyIsCheckedWhenImprintIsPressed)
{
    // Each case pairs the edit's text with the frequency it should play, or 0 when the press must
    // be refused. Surrounding spaces are trimmed (" 728 " plays 728), and 1 and 22000 are the
    // inclusive bounds. Empty text, decimals, letters, 0, negatives, values above 22000, exponent
    // notation and a number too large for 32 bits are all refused.
    const struct {
        const char16_t* text;
        int hz; // 0: refused
    } cases[] = {{u"1000", 1000}, {u" 728 ", 728}, {u"1", 1},          {u"22000", 22000}, {u"", 0},
                 {u"7.5", 0},     {u"abc", 0},     {u"0", 0},          {u"-5", 0},        {u"22001", 0},
                 {u"50000", 0},   {u"1e3", 0},     {u"99999999999", 0}};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        ImprintRig rig;
        rig.half.frequencyEdit.edit(text);
        // A refused press throws EConvertError quoting the text exactly as typed. It leaves the
        // channel unlent and the counter, timer and Imprint button as they were.
        if (c.hz == 0) {
            try {
                rig.half.ImprintClick();
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(QString::fromStdString(e.what()),
                          u"The frequency \""_qs + text +
                              u"\" cannot be imprinted: enter a whole number of Hz from 1 to 22000."_qs);
            }
            EXPECT_EQ(rig.pair.one.imprintCounter, 0);
            EXPECT_FALSE(rig.stepTimer.enabled());
            EXPECT_TRUE(rig.pair.one.imprint.enabled());
            EXPECT_FALSE(rig.pair.one.channel.lent());
        } else {
            rig.half.ImprintClick();
            // The edit changes after the press. At second 17 the Imprinting phase plays the value
            // checked at the press, not 5.
            rig.half.frequencyEdit.edit(u"5"_qs); // the checked value plays
            rig.seconds(17);
            EXPECT_EQ(rig.gen().frequency, c.hz);
        }
    }
}

// The channel engine and a run never share a channel.
TEST(Imprinting, ChannelEngineLeavesARunAlone)
{
    // 5 s tests presses before the tone starts; 20 s tests them during Imprinting.
    for (const int at : {5, 20}) {
        SCOPED_TRACE(at);
        ImprintRig rig;
        // Channel 1's queue is emptied, so nothing waits to play on it once it is freed.
        rig.pair.one.controls.queue.clearRows();
        rig.half.frequencyEdit.edit(u"1000"_qs);
        rig.half.ImprintClick();
        // at - 1 seconds plus half a second stops partway into second at. The presses below
        // therefore land between two step ticks.
        rig.seconds(at - 1);
        rig.pair.run(500);
        // Channel 2 starts a step with a beat of 10 Hz; channel 1 is busy imprinting.
        rig.pair.two.setQueue({{u"500"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"10"_qs}});
        rig.pair.two.channel.StartClick();
        // Start, Stop, Pause and Skip of channel 1 and its Wave switch do nothing to the run.
        rig.pair.one.channel.StartClick();
        rig.pair.one.controls.waveSwitch.setPosition(1);
        rig.pair.one.channel.StopClick();
        EXPECT_FALSE(rig.pair.one.imprint.enabled());
        // The remaining half second and the step tick complete second at.
        rig.pair.run(500);
        rig.step();
        rig.pair.two.channel.PauseClick();
        rig.pair.two.channel.SkipClick();
        // Through every remaining second, channel 1 stays idle under the run, and channel 2 never
        // links its beat. The run keeps its sine wave and its own frequencies: 22000 Hz before
        // second 17, then 1000 Hz.
        for (int t = at + 1; t < 29; ++t) {
            rig.second();
            SCOPED_TRACE(t);
            EXPECT_TRUE(rig.pair.one.channel.idle());
            EXPECT_FALSE(rig.pair.two.state().BeatLink);
            EXPECT_EQ(rig.gen().wave, Waveform::Sine);
            if (t >= 11) {
                EXPECT_EQ(rig.gen().frequency, t < 17 ? 22000 : 1000);
                EXPECT_EQ(rig.gen().amplitude, 16000);
                EXPECT_TRUE(rig.pair.one.output.running);
            }
        }
        rig.second();
        EXPECT_EQ(rig.memo(), Finished);
        // The registers' values reach the generators again: the Wave switch says square.
        EXPECT_EQ(rig.gen().wave, Waveform::Square);
        EXPECT_EQ(rig.gen().amplitude, 0);
        EXPECT_NE(rig.pair.one.status(), u"Beat"_qs);
    }
}

TEST(Imprinting, StartsOnlyOnAFreeChannelAndNeverRestarts)
{
    ImprintRig rig;
    // Channel 1 plays its queued 396 Hz row, so it is in use.
    rig.pair.one.channel.StartClick();
    ASSERT_TRUE(rig.runUntil([&] { return rig.playing(); }));
    // Enabling the button by hand reaches ImprintClick on a playing channel. The refusal must come
    // from the half's own check.
    rig.pair.one.imprint.setEnabled(true);
    try {
        rig.half.ImprintClick();
        ADD_FAILURE() << "started on a playing channel";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Channel 1 is in use: stop it on the Control page and wait for STOP before "
                               "imprinting.");
    }
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
    // The refused press left the playing channel's generator at 396 Hz.
    EXPECT_EQ(rig.gen().frequency, 396.0);

    // Stopped, but still ramping down: refused; once STOP shows, a run may start.
    rig.pair.one.channel.StopClick();
    // Right after Stop, the output is still started while the channel ramps down, so the press is
    // still refused. It succeeds once outputStarted() turns false.
    EXPECT_THROW(rig.half.ImprintClick(), EConvertError);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.pair.one.channel.outputStarted(); }));
    rig.half.ImprintClick();
    // The counter starts at 1 and rises by one per step tick: after 12 seconds it is 13, in
    // Clearing.
    rig.seconds(12);
    // Whoever enables "Imprint" during a run, it stays off and a press does not restart.
    rig.pair.one.imprint.setEnabled(true);
    EXPECT_FALSE(rig.pair.one.imprint.enabled());
    rig.half.ImprintClick();
    EXPECT_EQ(rig.pair.one.imprintCounter, 13);
    EXPECT_EQ(rig.memo(), Clearing);
}

TEST(Imprinting, BeatPartnerCannotBeImprinted)
{
    ImprintRig rig;
    // Channel 2's beat row ties channel 1 to it as partner after two seconds. A channel in that
    // state cannot be lent.
    rig.pair.two.setQueue({{u"500"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"10"_qs}});
    rig.pair.two.channel.StartClick();
    rig.pair.run(2000);
    ASSERT_TRUE(rig.pair.two.state().BeatLink);
    EXPECT_THROW(rig.half.ImprintClick(), EConvertError);
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
}

TEST(Imprinting, EndSilencesARunningSequence)
{
    ImprintRig rig;
    rig.half.ImprintClick();
    rig.seconds(14);
    // End, called at 14 s with the tone on, silences both outputs and frees the channel at once,
    // without waiting for a tick.
    rig.half.End();
    EXPECT_EQ(rig.gen().amplitude, 0);
    EXPECT_FALSE(rig.pair.one.output.running);
    EXPECT_EQ(rig.pair.one.imprintCounter, 0);
    EXPECT_FALSE(rig.stepTimer.enabled());
    EXPECT_FALSE(rig.pair.one.channel.lent());
}

TEST(Imprinting, ConditionListSortsByHeaderAsText)
{
    ImprintRig rig;
    // A second click on column 0 sorts ascending again, Alert first.
    rig.half.ConditionHeaderClick(0); // counts as sorted ascending: descending now
    EXPECT_EQ(rig.conditions.cell(0, 0), u"Calm"_qs);
    EXPECT_EQ(rig.conditions.cell(0, 2), u"Alert"_qs);
    rig.half.ConditionHeaderClick(0);
    EXPECT_EQ(rig.conditions.cell(0, 0), u"Alert"_qs);
    // As text, '.' sorts before '2', so the order is 1550, 7.5, 728. A numeric sort would put 7.5
    // first.
    rig.half.ConditionHeaderClick(1);
    EXPECT_EQ(rig.conditions.cell(1, 0), u"1550"_qs);
    EXPECT_EQ(rig.conditions.cell(1, 1), u"7.5"_qs); // as text
    // Clicking a row copies its frequency unchecked, even 7.5; it would be refused only when
    // Imprint is pressed.
    rig.half.ConditionClick(1, 1);
    EXPECT_EQ(rig.half.frequencyEdit.text(), u"7.5"_qs);
}

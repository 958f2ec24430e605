// The monitor connector: the hand-over from the worker, the trigger point of the
// oscilloscope's trace, the pacing of the slices; and the whole chain with its worker.
// These tests also run under ThreadSanitizer.
#include "controls/Dispatcher.h"
#include "signal/LatestFrame.h"
#include "signal/MonitorFormat.h"
#include "signal/TMMConnector.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMOscope.h"
#include "signal/TMMTrigger.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Counts the slices it is given and remembers the last.
class CountingDisplay : public TMMDisplay {
public:
    explicit CountingDisplay(int length) : length(length) {}
    int SliceLength() const override { return length; }
    void RefreshPCMData(const uint8_t* samples) override
    {
        ++slices;
        last.assign(samples, samples + length);
    }
    void ResetData() override
    {
        ++resets;
        last.clear();
    }
    void SetSampleRate(int) override {}

    const int length;
    int slices = 0;
    int resets = 0;
    std::vector<uint8_t> last;
};

// A connector started on its own, fed by hand, on a clock the test sets.
class Connector : public ::testing::Test {
protected:
    int64_t now = 0;
    TMMConnector connector{[this] { return now; }};
    TMMOscope oscope;
    CountingDisplay spectrum{2048};
    TMMGenerator gen;
    std::vector<char> buffer = std::vector<char>(2048);

    Connector()
    {
        const TWaveFormat f = monitorFormat();
        connector.SetPWaveFormat(&f);
        connector.SetOscope1(&oscope);
        connector.SetSpectrum1(&spectrum);
        connector.TriggerMode = tmDownFlank;
        connector.Opened();
        connector.Started();

        gen.SetSampleRate(88200);
        gen.SetBitLength(b8Bit);
        gen.SetMode(mMono);
        gen.SetAmplitude(16000);
        gen.Open();
        gen.Start();
    }

    // The next 2048 bytes of the generator, pushed and shown.
    void pushFromGenerator()
    {
        TWaveHdr h{};
        h.lpData = buffer.data();
        h.dwBufferLength = 2048;
        bool more = true;
        gen.BufferLoad(&h, more);
        connector.BufferReady(&h);
        connector.Trigger();
    }
};

} // namespace

TEST(LatestFrameHandOff, TheConsumerSeesWholeFramesInOrder)
{
    struct Frame {
        std::array<int, 256> values{};
    };
    LatestFrame<Frame> frames;
    constexpr int count = 20000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int n = 1; n <= count; ++n) {
            frames.back().values.fill(n);
            frames.publish();
        }
        done = true;
    });
    int last = 0, taken = 0;
    bool whole = true, ordered = true;
    const auto check = [&] {
        const Frame& f = frames.front();
        for (int v : f.values)
            whole = whole && v == f.values[0];
        ordered = ordered && f.values[0] > last;
        last = f.values[0];
        ++taken;
    };
    while (!done.load())
        if (frames.take())
            check();
    producer.join();
    if (frames.take())
        check();
    EXPECT_TRUE(whole);
    EXPECT_TRUE(ordered);
    EXPECT_GT(taken, 0);
    EXPECT_EQ(last, count); // the newest frame always arrives
}

TEST(ConnectorTriggerPoint, FindsTheFirstCrossingOfTheLevel)
{
    struct Case {
        std::vector<uint8_t> data;
        TMMTriggerMode mode;
        int level;
        int from;
        int expected;
    };
    const Case cases[] = {
        {{200, 150, 128, 100, 128, 150}, tmDownFlank, 128, 0, 2}, // 150 above, 128 at the level
        {{200, 150, 128, 100, 128, 150}, tmUpFlank, 128, 0, 4},   // 100 below, 128 at the level
        {{200, 150, 128, 100, 128, 150}, tmDownFlank, 128, 3, -1},
        {{128, 128, 128, 128}, tmDownFlank, 128, 0, -1}, // silence: no crossing
        {{170, 161, 150, 140}, tmDownFlank, 160, 0, 2},  // level +25 %: 32 + 128
        {{129, 128}, tmDownFlank, 128, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMMConnector::FindTrigger(c.data.data(), c.from, static_cast<int>(c.data.size()), c.mode,
                                            c.level),
                  c.expected);
}

TEST_F(Connector, ASineTraceStartsOnTheDownFlankAtTheSamePhaseFrameAfterFrame)
{
    gen.SetFrequency(900.0); // 98 samples a period; a buffer ends 88 samples into one
    pushFromGenerator();
    ASSERT_FALSE(oscope.Blank());
    const std::vector<uint8_t> first = oscope.Trace();
    ASSERT_EQ(first.size(), 224u);
    EXPECT_LE(first[0], 128);
    EXPECT_GT(first[0], 128 - 9); // the first sample at or just below the centre line
    EXPECT_LT(first[1], first[0]);
    std::vector<int> starts{connector.OscopeStart()};
    for (int frame = 0; frame < 6; ++frame) {
        pushFromGenerator();
        EXPECT_EQ(oscope.Trace(), first) << "frame " << frame;
        starts.push_back(connector.OscopeStart());
    }
    // The buffers began at other phases; the trace stands still all the same.
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_EQ(spectrum.slices, 7);
}

TEST_F(Connector, AmplitudeZeroStartsTheTraceAtTheBufferBeginning)
{
    gen.SetAmplitude(0);
    pushFromGenerator();
    EXPECT_EQ(connector.OscopeStart(), 0);
    EXPECT_EQ(oscope.Trace(), std::vector<uint8_t>(224, 128));
}

TEST_F(Connector, SlicesAreDueAtTheirTimeWithinTheBuffer)
{
    connector.TriggerMode = tmNone;
    gen.SetFrequency(1000.0);
    pushFromGenerator(); // at 0: the slices at offset 0
    EXPECT_EQ(connector.OscopeStart(), 0);
    EXPECT_EQ(spectrum.slices, 1);
    now = 2000; // the next oscilloscope slice, at 224 bytes, is due after 2540 us
    connector.Trigger();
    EXPECT_EQ(connector.OscopeStart(), 0);
    now = 3000;
    connector.Trigger();
    EXPECT_EQ(connector.OscopeStart(), 224);
    now = 23300; // every slice up to 1792 is due; the one at 2016 would run past the end
    connector.Trigger();
    EXPECT_EQ(connector.OscopeStart(), 1792);
    now = 100000;
    const std::vector<uint8_t> shown = oscope.Trace();
    connector.Trigger();
    EXPECT_EQ(connector.OscopeStart(), 1792);
    EXPECT_EQ(oscope.Trace(), shown);
    EXPECT_EQ(spectrum.slices, 1); // the spectrum takes the whole buffer, once
}

TEST_F(Connector, StoppingBlanksTheDisplaysAndDropsWhatCameBefore)
{
    pushFromGenerator();
    ASSERT_FALSE(oscope.Blank());
    // A buffer arrives, then the chain stops before a refresh took it.
    TWaveHdr h{};
    h.lpData = buffer.data();
    h.dwBytesRecorded = 2048;
    connector.BufferReady(&h);
    connector.Stopped();
    EXPECT_TRUE(oscope.Blank());
    EXPECT_TRUE(spectrum.last.empty());
    EXPECT_FALSE(connector.Running());
    connector.Trigger();
    EXPECT_TRUE(oscope.Blank());

    connector.Started();
    connector.Trigger();
    EXPECT_TRUE(oscope.Blank()); // the buffer of the stopped run is not shown
    pushFromGenerator();
    EXPECT_FALSE(oscope.Blank());
}

TEST_F(Connector, APauseShowsAFlatLine)
{
    pushFromGenerator();
    connector.Paused();
    EXPECT_EQ(oscope.Trace(), std::vector<uint8_t>(224, 128));
    EXPECT_EQ(spectrum.last, std::vector<uint8_t>(2048, 128));
    pushFromGenerator(); // taken no more while paused
    EXPECT_EQ(oscope.Trace(), std::vector<uint8_t>(224, 128));
    connector.Restarted();
    pushFromGenerator();
    EXPECT_NE(oscope.Trace(), std::vector<uint8_t>(224, 128));
}

TEST_F(Connector, DisplaysNobodySeesAreNotFedAndTheDriverIsToldSo)
{
    std::vector<bool> told;
    connector.OnSeen = [&](bool seen) { told.push_back(seen); };
    pushFromGenerator();
    const int spectra = spectrum.slices;
    oscope.ResetData(); // blank, so that any trace shown afterwards is seen

    oscope.SetSeen(false); // the spectrum is still seen: only it is refreshed
    pushFromGenerator();
    EXPECT_TRUE(oscope.Blank());
    EXPECT_EQ(spectrum.slices, spectra + 1);
    EXPECT_TRUE(told.empty());

    spectrum.SetSeen(false); // the page is hidden: nothing is taken or shown
    pushFromGenerator();
    EXPECT_TRUE(oscope.Blank());
    EXPECT_EQ(spectrum.slices, spectra + 1);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(connector.Running()); // the chain's state is its own

    oscope.SetSeen(true);
    spectrum.SetSeen(true);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    pushFromGenerator();
    EXPECT_FALSE(oscope.Blank());
    EXPECT_EQ(spectrum.slices, spectra + 2);
}

TEST_F(Connector, TheSameTraceIsNotRepainted)
{
    int changes = 0;
    QObject::connect(&oscope, &ControlModel::changed, [&] { ++changes; });
    const std::vector<uint8_t> flat(224, 128);
    oscope.RefreshPCMData(flat.data());
    oscope.RefreshPCMData(flat.data());
    EXPECT_EQ(changes, 1);
}

// The whole monitor chain with its worker: a trace while the trigger plays, none after.
TEST(MonitorChain, ShowsTheToneWhilePlayingAndIsBlankAfterStop)
{
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    TMMGenerator gen;
    TMMConnector connector;
    TMMOscope oscope;
    TMMTrigger trigger(dispatcher);
    gen.SetSampleRate(88200);
    gen.SetBitLength(b8Bit);
    gen.SetMode(mMono);
    gen.SetFrequency(1000.0);
    gen.SetAmplitude(16000);
    connector.TriggerMode = tmDownFlank;
    connector.SetOscope1(&oscope);
    gen.SetOutput(&trigger);
    trigger.SetOutput(&connector);

    trigger.Start();
    EXPECT_TRUE(gen.IsGeneratorOpen());
    EXPECT_TRUE(connector.Running());
    for (int i = 0; i < 400 && oscope.Blank(); ++i) {
        std::this_thread::sleep_for(5ms);
        connector.Trigger();
        gen.SetFrequency(1000.0 + i % 2); // the UI thread changes the tone meanwhile
    }
    ASSERT_FALSE(oscope.Blank());
    EXPECT_LE(oscope.Trace()[0], 128);
    EXPECT_LT(oscope.Trace()[1], oscope.Trace()[0]);

    trigger.Stop();
    EXPECT_TRUE(oscope.Blank());
    EXPECT_FALSE(connector.Running());
    std::this_thread::sleep_for(60ms);
    connector.Trigger();
    EXPECT_TRUE(oscope.Blank());
    trigger.Close();
    EXPECT_FALSE(gen.IsGeneratorOpen());
    EXPECT_TRUE(presenter.errors.isEmpty());
}

/*
 * Tests a channel's wave output stream on a virtual device that the test plays one buffer at a
 * time. They check the order of device calls, the bytes played against a second generator set up
 * the same way, the limits on properties, and how failures in open, start, stop, close and
 * playback become exceptions, OnError texts and presenter messages. The fixture records OnError
 * texts and counts the path's poll callbacks. play() advances the device one buffer and waits for
 * the matching refill, so every test sees a fixed order of events. The last two tests use an ALSA
 * device set with no usable device, and a virtual device that plays on its own thread.
 */
#include "controls/Dispatcher.h"
#include "platform/AlsaWaveOut.h"
#include "platform/VirtualWaveOut.h"
#include "signal/ChannelSignalPath.h"
#include "signal/SignalErrors.h"
#include "signal/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Call = VirtualWaveOutDevices::Call;

// Channel 1's path on a virtual device played by hand; waits for the device do not sleep.
class WaveOut : public ::testing::Test {
protected:
    // The virtual device set: tests arrange failures and missing notices on it and read back its
    // calls(), played() bytes and queue depth.
    VirtualWaveOutDevices devices;
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher{presenter};
    int polls = 0;
    // Members are built in declaration order, so path comes after devices, dispatcher and polls,
    // and gen and out come after path because they refer into it. The lambda counts each poll the
    // path makes; ErrorsOfOpenAndStart expects at least 500 of them when the open notice never
    // arrives.
    ChannelSignalPath path{1, devices, dispatcher, [this](int) { ++polls; }};
    TMMGenerator& gen = path.Generator();
    TMMWaveOut& out = path.WaveOut();
    std::vector<std::string> errors; // what OnError saw

    WaveOut()
    {
        // Installed before any Start, so every error the stream hands to OnError lands in errors.
        out.OnError = [this](TMMWaveOut&, const std::string& m) { errors.push_back(m); };
        // Amplitude 16000 and 1000 Hz match what likeGenerator1 and reference(1000, ...) produce,
        // so played bytes can be compared exactly.
        gen.SetAmplitude(16000);
        gen.SetFrequency(1000);
    }

    // The device plays count buffers, each refilled inside its Done notice.
    void play(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Refills is read before the device plays, and the helper waits until the counter has
            // moved past it. This ties each played buffer to exactly one refill before the next is
            // played.
            const uint64_t refills = out.Refills();
            ASSERT_EQ(devices.playNext(1), 1);
            ASSERT_TRUE(waitUntil([&] { return out.Refills() > refills; }));
        }
    }

    // Both outcomes come back as a string, so a table of cases can compare the text directly.
    std::string startError()
    {
        try {
            out.Start();
        } catch (const EMMWaveOutError& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Reads a little-endian signed 16-bit sample starting at byte i. For example, bytes 0x80, 0x3E
    // give 0x3E80 = 16000, and bytes 0x00, 0x80 give -32768 after the cast.
    static int16_t at(const std::vector<char>& b, size_t i)
    {
        return static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8));
    }
};

// A generator set up as the fixture's MMGenerator1, opened and started.
void likeGenerator1(TMMGenerator& r)
{
    // 16-bit stereo frames are 4 bytes wide, and only the left half is written. The right half of
    // each frame stays as it was, which the refill test checks.
    r.SetSampleRate(88200);
    r.SetBitLength(b16Bit);
    r.SetMode(mStereo);
    r.SetChannel(chLeft);
    r.SetWaveForm(wfSquare);
    r.SetAmplitude(16000);
    r.Open();
    r.Start();
}

// The samples such a generator gives for count buffers of 2048 bytes (continuing g).
std::vector<char> reference(double frequency, int count, TMMGenerator* g = nullptr)
{
    // A local generator is configured only when g is null. When g is given, no setup is done and
    // generation continues from g's current phase, so consecutive calls join without a gap.
    TMMGenerator own;
    TMMGenerator& r = g ? *g : own;
    if (!g)
        likeGenerator1(r);
    r.SetFrequency(frequency);
    // Zero-filled, so bytes the generator does not write (the right channel) compare as 0. For
    // example, count 25 gives 51200 bytes.
    std::vector<char> b(static_cast<size_t>(count) * 2048, 0);
    r.GenerateData(b.data(), static_cast<int>(b.size()));
    return b;
}

// An input that delivers a few buffers and then nothing.
class DryingInput : public TMMDSPComponent {
public:
    // m_left is the number of loads that still return data.
    explicit DryingInput(int buffers) : m_left(buffers)
    {
        TWaveFormat f;
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 2;
        f.nSamplesPerSec = 88200;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 4;
        f.nAvgBytesPerSec = 352800;
        // The same format as likeGenerator1: 2 channels × 2 bytes gives a block align of 4, and
        // 88200 × 4 = 352800 bytes per second.
        SetPWaveFormat(&f);
    }
    void BufferLoad(TWaveHdr* h, bool& more) override
    {
        more = true;
        // The decrement is after the test. With 2 buffers, loads one and two return the full
        // length and every later load returns 0 bytes. more stays true, so the output sees an
        // empty buffer rather than an end of data.
        h->dwBytesRecorded = m_left-- > 0 ? h->dwBufferLength : 0;
    }

private:
    int m_left;
};

} // namespace

TEST_F(WaveOut, StartFillsTheRingBeforeTheDevicePlays)
{
    EXPECT_EQ(out.PWaveFormat()->nBlockAlign, 4);
    EXPECT_FALSE(gen.IsOpen());
    // Start opens the generator and fills all 4 ring buffers while the device is paused, then
    // restarts it, so nothing plays before the ring is full.
    out.Start();
    const int ring = out.NumBuffers();
    EXPECT_EQ(ring, 4);
    std::vector<Call> expected = {Call::Open, Call::Pause};
    for (int i = 0; i < ring; ++i) {
        expected.push_back(Call::Prepare);
        expected.push_back(Call::Write);
    }
    expected.push_back(Call::Restart);
    EXPECT_EQ(devices.calls(), expected);
    EXPECT_EQ(out.State(), wosOpen | wosPlay);
    EXPECT_TRUE(gen.IsOpen());
    EXPECT_TRUE(gen.IsStarted());
    EXPECT_EQ(gen.BufferSize(), 2048);
    EXPECT_EQ(devices.device()->queued(), ring);
    EXPECT_EQ(out.QueuedBuffers(), ring);
    EXPECT_TRUE(devices.played().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(WaveOut, RefillsInRingOrderAndTheOtherSideStaysSilent)
{
    out.Start();
    // 25 buffers is several laps of the 4-buffer ring. The byte equality below only holds if
    // refills keep the ring order.
    play(25);
    EXPECT_EQ(devices.device()->queued(), out.NumBuffers());
    EXPECT_EQ(out.BytesPlayed(), 25u * 2048);
    EXPECT_EQ(devices.played(), reference(1000, 25));

    // Stopped and started again, the pooled buffers come back with their right half untouched.
    out.Stop();
    EXPECT_EQ(out.State(), wosOpen);
    EXPECT_FALSE(gen.IsStarted());
    EXPECT_EQ(out.QueuedBuffers(), 0);
    devices.clearPlayed();
    out.Start();
    play(12);
    const auto b = devices.played();
    ASSERT_EQ(b.size(), 12u * 2048);
    // Byte offset 2 of each 4-byte frame is the right sample, which must be zero in every frame.
    for (size_t f = 0; f < b.size() / 4; ++f)
        ASSERT_EQ(at(b, 4 * f + 2), 0) << f;
    EXPECT_EQ(b, reference(1000, 12)); // the phase starts over at every start
    EXPECT_TRUE(presenter.errors.isEmpty());
}

TEST_F(WaveOut, AFrequencyChangeIsHeardAfterTheQueuedBuffers)
{
    out.Start();
    // The ring was already filled at 1000 Hz during Start, so the new frequency reaches only the
    // buffers refilled afterwards.
    gen.SetFrequency(2000);
    play(15);
    TMMGenerator r;
    likeGenerator1(r);
    const int ring = out.NumBuffers();
    // r is shared by both calls, so the expected bytes are ring buffers at 1000 Hz followed by 15
    // - ring buffers at 2000 Hz, with the phase continuing across the join.
    std::vector<char> expected = reference(1000, ring, &r);
    const std::vector<char> later = reference(2000, 15 - ring, &r);
    expected.insert(expected.end(), later.begin(), later.end());
    EXPECT_EQ(devices.played(), expected);
}

TEST_F(WaveOut, RepeatedStartStopAndCloseDoNothing)
{
    // Stop and Close on a stream that never started make no device calls.
    out.Stop();
    out.Close();
    EXPECT_TRUE(devices.calls().empty());
    out.Start();
    devices.clearCalls();
    out.Start();
    EXPECT_TRUE(devices.calls().empty());
    out.Stop();
    devices.clearCalls();
    out.Stop();
    EXPECT_TRUE(devices.calls().empty());
    out.Close();
    out.Close();
    // Only the first of the two Close calls reaches the device.
    EXPECT_EQ(devices.calls(), std::vector<Call>{Call::Close});
    EXPECT_TRUE(errors.empty());
}

TEST_F(WaveOut, CloseWhilePlayingStopsFirst)
{
    out.Start();
    play(3);
    devices.clearCalls();
    out.Close();
    const auto calls = devices.calls();
    ASSERT_GE(calls.size(), 2u);
    // Closing while playing resets the device first, then closes it.
    EXPECT_EQ(calls.front(), Call::Reset);
    EXPECT_EQ(calls.back(), Call::Close);
    EXPECT_EQ(out.State(), wosClose);
    EXPECT_FALSE(gen.IsOpen());
    EXPECT_EQ(devices.openDevices(), 0);
}

TEST_F(WaveOut, PropertiesAreLimitedAndLockedWhileOpen)
{
    // The shown results give the limits: 1 is raised to 4 and 1000 is lowered to 500 buffers, a
    // buffer size of 16 becomes 32, and an ID with no device behind it reads back as -2.
    out.SetNumBuffers(1);
    EXPECT_EQ(out.NumBuffers(), 4);
    out.SetNumBuffers(1000);
    EXPECT_EQ(out.NumBuffers(), 500);
    out.SetNumBuffers(4);
    out.SetBufferSize(16);
    EXPECT_EQ(out.BufferSize(), 32);
    out.SetBufferSize(2048);
    out.SetDeviceID(7);
    EXPECT_EQ(out.DeviceID(), -2);
    EXPECT_EQ(out.ProductName().toStdString(), "No wave audio playing device found");
    out.SetDeviceID(0);
    EXPECT_EQ(out.ProductName().toStdString(), "Virtual wave output 0");

    out.Start();
    // While open, setting the current value (or a value that is clamped back to it) raises
    // nothing. Each real change throws and also reaches OnError, so three changes give three
    // errors.
    out.SetNumBuffers(1);    // would not take effect
    out.SetBufferSize(2048); // unchanged
    const char* locked = "Change to property while device was open";
    for (auto change :
         std::vector<std::function<void()>>{[&] { out.SetNumBuffers(20); }, [&] { out.SetBufferSize(4096); },
                                            [&] { out.SetDeviceID(-1); }}) {
        try {
            change();
            ADD_FAILURE() << "no error";
        } catch (const EMMWaveOutError& e) {
            EXPECT_STREQ(e.what(), locked);
        }
    }
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(out.State(), wosOpen | wosPlay);
}

TEST_F(WaveOut, ANewFormatClosesTheDeviceAndTheNextStartUsesIt)
{
    out.Start();
    // Changing the generator's bit length closes the open output. The next Start opens the device
    // with the 8-bit format.
    gen.SetBitLength(b8Bit);
    EXPECT_EQ(out.State(), wosClose);
    EXPECT_EQ(devices.openDevices(), 0);
    out.Start();
    ASSERT_NE(devices.device(), nullptr);
    EXPECT_EQ(devices.device()->format().wBitsPerSample, 8);
}

TEST_F(WaveOut, ErrorsOfOpenAndStart)
{
    struct Case {
        std::function<void()> arrange;
        std::string text;
        // The least number of poll callbacks expected before the error appears.
        int pollsAtLeast;
    };
    const std::vector<Case> cases = {
        {[&] { devices.setDeviceCount(0); }, "No wave audio playing device found", 0},
        {[&] { out.SetDeviceID(3); }, "Invalid DeviceID", 0},
        {[&] { devices.setRefuseFormats(true); }, "WaveOutOpen:\n\rThe actual device can''t play this format",
         0},
        {[&] { devices.failCall(Call::Open, WaveOutResult::Allocated); },
         "WaveOutOpen:\n\rThe specified device is already in use.", 0},
        {[&] { devices.setNoticesSent(false, true); }, "WaveOutOpen:\n\rUnable to open device", 500},
        {[&] { devices.failBackgroundOpen(WaveOutResult::Allocated); },
         "WaveOutOpen:\n\rThe specified device is already in use.", 0},
        {[&] { devices.failCall(Call::Pause, WaveOutResult::NoMem); },
         "WaveOutPause:\n\rUnable to allocate or lock memory.", 0},
        {[&] { devices.failCall(Call::Write, 999); },
         "WaveOutWrite:\n\rSpecified error number is out of range (unknown error)", 0},
        {[&] { devices.failCall(Call::Restart, WaveOutResult::Error); },
         "WaveOutRestart:\n\rUnspecified error.", 0},
    };
    // Each case first restores one working device with both notices sent and no failures, so one
    // case's setup cannot leak into the next.
    for (const Case& c : cases) {
        devices.setDeviceCount(1);
        devices.setRefuseFormats(false);
        devices.setNoticesSent(true, true);
        devices.clearFailures();
        out.SetDeviceID(0);
        errors.clear();
        polls = 0;
        c.arrange();
        // Every failure is thrown once and given to OnError once. Afterwards the output is closed,
        // the generator is closed, and no device remains open.
        EXPECT_EQ(startError(), c.text);
        EXPECT_EQ(errors, std::vector<std::string>{c.text}) << c.text;
        EXPECT_EQ(out.State(), wosClose) << c.text;
        EXPECT_FALSE(gen.IsOpen()) << c.text;
        EXPECT_GE(polls, c.pollsAtLeast) << c.text;
        EXPECT_EQ(devices.openDevices(), 0) << c.text;
    }
}

TEST_F(WaveOut, ErrorsOfTheStreamWithoutData)
{
    // A stream with no input has no wave format, so Start fails at the open step.
    TMMWaveOut bare(devices, dispatcher, [](int) {});
    try {
        bare.Start();
        ADD_FAILURE();
    } catch (const EMMWaveOutError& e) {
        EXPECT_STREQ(e.what(), "WaveOutOpen:\n\rInvalid wave format");
    }

    // An input that gives no data makes start fail, and the input is left closed again.
    DryingInput none(0);
    none.SetOutput(&bare);
    try {
        bare.Start();
        ADD_FAILURE();
    } catch (const EMMWaveOutError& e) {
        EXPECT_STREQ(e.what(), "WaveOutStart:\n\rUnable to start device");
    }
    EXPECT_EQ(bare.State(), wosClose);
    EXPECT_FALSE(none.IsOpen());

    // A refill that brings nothing while playing: shown once, and the stream closes.
    DryingInput few(10);
    // A refill that returns 0 bytes during playback goes to the presenter exactly once, and the
    // stream ends up closed.
    few.SetOutput(&bare);
    bare.Start();
    devices.playNext(1);
    ASSERT_TRUE(waitUntil([&] { return !presenter.errors.isEmpty(); }));
    ASSERT_EQ(presenter.errors.size(), 1);
    EXPECT_EQ(presenter.errors[0].toStdString(), "Error filling wave buffer");
    EXPECT_EQ(bare.State(), wosClose);
}

TEST_F(WaveOut, ErrorsOfStopAndClose)
{
    out.Start();
    // A failing Reset makes Stop throw, carrying the Reset error text.
    devices.failCall(Call::Reset, WaveOutResult::Error);
    try {
        out.Stop();
        ADD_FAILURE();
    } catch (const EMMWaveOutError& e) {
        EXPECT_STREQ(e.what(), "WaveOutReset:\n\rUnspecified error.");
    }
    devices.clearFailures();

    // Close never throws: its errors reach OnError only.
    errors.clear();
    out.Start();
    // A failing Close is only passed to OnError; Close does not throw it.
    devices.failCall(Call::Close, WaveOutResult::InvalidHandle);
    EXPECT_NO_THROW(out.Close());
    EXPECT_EQ(errors, std::vector<std::string>{"WaveOutClose:\n\rThe specified device handle is invalid."});
    devices.clearFailures();
    errors.clear();
    // The close notice is switched off, which gives the "Unable to close device" error.
    devices.setNoticesSent(true, false);
    EXPECT_NO_THROW(out.Close());
    EXPECT_EQ(errors, std::vector<std::string>{"WaveOutClose:\n\rUnable to close device"});
    EXPECT_EQ(out.State(), wosClose);
}

TEST_F(WaveOut, ADeviceFailingWhilePlayingClosesTheStreamOnceAndAStartPlaysAgain)
{
    struct Case {
        std::function<void()> fail;
        std::string text;
    };
    const std::vector<Case> cases = {
        // The device has gone.
        {[&] { devices.failCall(Call::Write, WaveOutResult::NotEnabled); },
         "WaveOutWrite:\n\rThe driver was not enabled."},
        // A device whose open was reported done at once finds out later that it cannot play.
        {[&] { devices.failBackgroundOpen(WaveOutResult::NotEnabled); },
         "WaveOutOpen:\n\rThe driver was not enabled."},
    };
    for (const Case& c : cases) {
        presenter.errors.clear();
        errors.clear();
        out.Start();
        play(3);
        // The failure is armed after 3 buffers have played. The next buffer played sets off the
        // refill that hits it.
        c.fail();
        ASSERT_EQ(devices.playNext(1), 1);
        ASSERT_TRUE(waitUntil([&] { return !presenter.errors.isEmpty(); }));
        // The presenter and OnError each see the failure exactly once, and the device is left
        // closed.
        EXPECT_EQ(presenter.errors, QStringList{QString::fromStdString(c.text)});
        EXPECT_EQ(errors, std::vector<std::string>{c.text});
        EXPECT_EQ(out.State(), wosClose);
        EXPECT_EQ(devices.openDevices(), 0);
        EXPECT_FALSE(gen.IsOpen());

        // Once the device is back, a start opens it again and the tone plays from its start.
        devices.clearFailures();
        devices.clearPlayed();
        out.Start();
        play(12);
        // After the restart, playback matches a fresh generator's first 12 buffers, so the phase
        // does not carry over from before the failure.
        EXPECT_EQ(devices.played(), reference(1000, 12));
        EXPECT_EQ(presenter.errors.size(), 1);
        out.Close();
    }
}

TEST_F(WaveOut, AStopFindsAFailureNotYetHandedOverAndRaisesIt)
{
    out.Start();
    devices.failCall(Call::Write, WaveOutResult::NotEnabled);
    ASSERT_EQ(devices.playNext(1), 1);
    // The loop waits up to 5 s without processing events, so the failure posted to the dispatcher
    // has not been delivered yet.
    QDeadlineTimer deadline(5000);
    while (out.CurrentState() != StreamState::Failed && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_EQ(out.CurrentState(), StreamState::Failed);
    EXPECT_EQ(out.State(), wosOpen | wosPlay); // as it was, until the failure is handled
    try {
        out.Stop();
        ADD_FAILURE() << "no error";
    } catch (const EMMWaveOutError& e) {
        EXPECT_STREQ(e.what(), "WaveOutWrite:\n\rThe driver was not enabled.");
    }
    EXPECT_EQ(out.State(), wosClose);
    // Delivering the posted failure now shows nothing, because Stop already raised it and closed
    // the stream. OnError saw it only once.
    QCoreApplication::sendPostedEvents(); // the posted failure is out of date now
    EXPECT_TRUE(presenter.errors.isEmpty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WaveOut, PauseHoldsRestartResumesResetRefillsTheRing)
{
    int pauses = 0, restarts = 0;
    out.OnPause = [&](TMMWaveOut&) { ++pauses; };
    out.OnRestart = [&](TMMWaveOut&) { ++restarts; };
    out.Start();
    play(2);
    out.Pause();
    EXPECT_EQ(out.State(), wosOpen | wosPlay | wosPause);
    EXPECT_TRUE(gen.IsPaused());
    // While paused, the device has nothing to play.
    EXPECT_EQ(devices.playNext(1), 0);
    out.Restart();
    EXPECT_FALSE(gen.IsPaused());
    play(1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(restarts, 1);

    // Reset drops what was queued and queues the ring again with the tone going on.
    out.Reset();
    const int ring = out.NumBuffers();
    EXPECT_EQ(devices.device()->queued(), ring);
    play(12);
    const auto played = devices.played();
    ASSERT_EQ(played.size(), 15u * 2048);
    EXPECT_EQ(std::vector<char>(played.begin(), played.begin() + 3 * 2048), reference(1000, 3));
    TMMGenerator r;
    likeGenerator1(r);
    // Before Reset, 7 buffers had been generated (the first ring of 4 plus 3 refills). 3 of them
    // were played and the other 4 were queued and dropped. r is advanced past all 3 + ring buffers
    // so that the next call continues where the generator stood when Reset refilled the ring.
    reference(1000, 3 + ring, &r); // 3 played, then the queued ring (first fill and refills) dropped
    EXPECT_EQ(std::vector<char>(played.begin() + 3 * 2048, played.end()), reference(1000, 12, &r));
    EXPECT_TRUE(presenter.errors.isEmpty());
}

TEST(WaveOutDevice, WithoutASoundDeviceTheFirstStartSaysSo)
{
    // The ALSA device set is given a name with no device behind it, so its device count is 0.
    AlsaWaveOutDevices devices("zelvora_no_such_pcm");
    EXPECT_EQ(devices.deviceCount(), 0);
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath path(1, devices, dispatcher);
    try {
        path.WaveOut().Start();
        ADD_FAILURE();
    } catch (const EMMWaveOutError& e) {
        EXPECT_STREQ(e.what(), "No wave audio playing device found");
    }
    EXPECT_EQ(path.WaveOut().ProductName().toStdString(), "No wave audio playing device found");
}

TEST(WaveOutDevice, AStreamPlaysOnADeviceThread)
{
    // This device plays on its own thread. The loop keeps processing events until 100 buffers have
    // played or 10 s have passed.
    VirtualWaveOutDevices devices(VirtualWaveOutDevices::Pacing::AsFastAsPulled);
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath path(2, devices, dispatcher);
    path.Generator().SetAmplitude(8000);
    path.WaveOut().Start();
    QDeadlineTimer deadline(10000);
    while (devices.played().size() < 100u * 2048 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
    path.WaveOut().Close();
    const auto played = devices.played();
    ASSERT_GE(played.size(), 100u * 2048);
    bool sound = false;
    for (size_t f = 0; f < played.size() / 4; ++f) {
        // Channel 2 writes only the right sample, bytes 2 and 3 of each frame. Sound counts as
        // present if any high byte of the right sample is nonzero.
        ASSERT_EQ(played[4 * f], 0); // channel 2 leaves the left side alone
        ASSERT_EQ(played[4 * f + 1], 0);
        sound |= played[4 * f + 3] != 0;
    }
    EXPECT_TRUE(sound);
    EXPECT_TRUE(presenter.errors.isEmpty());
}

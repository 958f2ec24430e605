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

#include <atomic>

// The device's thread hands buffers back and refills them while the UI thread changes the
// tone, pauses, resets, stops, starts and closes: run under ThreadSanitizer.

namespace {

using Pacing = VirtualWaveOutDevices::Pacing;

} // namespace

TEST(WaveOutRace, TheUiThreadDrivesTheStreamWhileItsThreadsRefill)
{
    for (Pacing pacing : {Pacing::AsFastAsPulled, Pacing::RealTime}) {
        VirtualWaveOutDevices devices(pacing);
        devices.setKeepPlayed(false);
        std::atomic<size_t> bytes{0};
        devices.setSink([&](int, const char*, size_t size) { bytes += size; });
        RecordingErrorPresenter presenter;
        Dispatcher dispatcher(presenter);
        ChannelSignalPath path(1, devices, dispatcher);
        TMMWaveOut& out = path.WaveOut();
        path.Generator().SetAmplitude(16000);
        for (int round = 0; round < 6; ++round) {
            out.Start();
            const size_t from = bytes.load();
            for (int i = 0; i < 20; ++i)
                path.Generator().SetFrequency(200.0 + 10 * i + round);
            ASSERT_TRUE(waitUntil([&] { return bytes.load() > from + 4 * 2048; }, 10000));
            out.Pause();
            out.Restart();
            if (round % 3 == 2)
                out.Reset();
            if (round % 2)
                out.Stop();
            else
                out.Close();
            EXPECT_EQ(out.QueuedBuffers(), 0);
        }
        EXPECT_TRUE(presenter.errors.isEmpty());
    }
}

TEST(WaveOutRace, AFailedRefillReachesTheUiThreadOnce)
{
    VirtualWaveOutDevices devices(Pacing::AsFastAsPulled);
    devices.setKeepPlayed(false);
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath path(2, devices, dispatcher);
    TMMWaveOut& out = path.WaveOut();
    int errors = 0;
    out.OnError = [&](TMMWaveOut&, const std::string&) { ++errors; };
    for (int round = 0; round < 3; ++round) {
        out.Start();
        ASSERT_TRUE(waitUntil([&] { return out.Refills() > 10; }, 10000));
        devices.failCall(VirtualWaveOutDevices::Call::Write, WaveOutResult::NotEnabled);
        ASSERT_TRUE(waitUntil([&] { return presenter.errors.size() > round; }, 10000));
        EXPECT_EQ(out.CurrentState(), StreamState::Closed);
        devices.clearFailures();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(presenter.errors.size(), 3);
    EXPECT_EQ(errors, 3);
}

TEST(WaveOutRace, AnAlsaDeviceOpensResetsAndClosesOnItsOwnThread)
{
    // ALSA's "null" PCM takes whatever it is given, so the device's own threads run here
    // without a sound card: the open on the device thread, resets and closes that do not
    // wait for it, and closed devices kept by the set until their threads end.
    AlsaWaveOutDevices devices("null");
    if (devices.deviceCount() == 0)
        GTEST_SKIP() << "no ALSA null device";
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    {
        ChannelSignalPath path(1, devices, dispatcher);
        TMMWaveOut& out = path.WaveOut();
        path.Generator().SetAmplitude(16000);
        for (int round = 0; round < 6; ++round) {
            out.Start(); // opens on the first round and after each Close
            path.Generator().SetFrequency(300.0 + round);
            ASSERT_TRUE(waitUntil([&] { return out.Refills() > 8; }, 10000));
            out.Pause();
            out.Restart();
            if (round % 2)
                out.Stop();
            else
                out.Close();
            EXPECT_EQ(out.QueuedBuffers(), 0);
        }
        out.Start(); // still playing when the stream goes
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(presenter.errors.isEmpty());
}

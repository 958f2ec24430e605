// Measures how long a change of channel 1's frequency takes to reach the sound server's
// output: channel 1 plays 1000 Hz through ALSA "default" while the same process records
// the server's monitor (ALSA "default" capture; PULSE_SOURCE names the monitor), stamping
// each recorded sample with the time it was rendered (now minus the capture delay). The
// frequency is switched between 1000 and 2000 Hz once a second; for each switch the first
// zero crossing of the new period in the recording is found.
//   e2e_latency [SWITCHES [LIMIT_MS]]   exit status 0 when every switch arrived within LIMIT_MS
#include "controls/Dispatcher.h"
#include "platform/AlsaWaveOut.h"
#include "signal/ChannelSignalPath.h"

#include <QCoreApplication>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kRate = 88200;

double seconds(Clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The left side of what the monitor renders, each sample with its time.
struct Recording {
    std::mutex mutex;
    std::vector<float> left;
    std::vector<double> time;
};

bool record(Recording& r, std::atomic<bool>& stop)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_CAPTURE, 0) < 0)
        return false;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kRate, 0, 50000) <
        0) {
        snd_pcm_close(pcm);
        return false;
    }
    std::vector<int16_t> chunk(2 * 441);
    while (!stop.load()) {
        const snd_pcm_sframes_t n = snd_pcm_readi(pcm, chunk.data(), 441);
        if (n < 0) {
            snd_pcm_recover(pcm, static_cast<int>(n), 1);
            continue;
        }
        snd_pcm_sframes_t delay = 0;
        snd_pcm_delay(pcm, &delay);
        const double last = seconds(Clock::now()) - double(delay) / kRate;
        std::lock_guard lock(r.mutex);
        for (snd_pcm_sframes_t i = 0; i < n; ++i) {
            r.left.push_back(chunk[2 * i]);
            r.time.push_back(last - double(n - 1 - i) / kRate);
        }
    }
    snd_pcm_close(pcm);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int switches = argc > 1 ? std::atoi(argv[1]) : 6;
    const double limitMs = argc > 2 ? std::atof(argv[2]) : 200.0;

    AlsaWaveOutDevices devices;
    if (devices.deviceCount() == 0) {
        std::fprintf(stderr, "no ALSA default device\n");
        return 1;
    }
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath channel(1, devices, dispatcher);
    TMMGenerator& generator = channel.Generator();
    generator.SetWaveForm(wfSine);
    generator.SetFrequency(1000);
    generator.SetAmplitude(16000);

    Recording rec;
    std::atomic<bool> stop{false};
    bool recorded = true;
    std::thread recorder([&] { recorded = record(rec, stop); });
    dispatcher.run([&] { channel.WaveOut().Start(); });
    std::vector<double> changes;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i < switches; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 + 37 * i));
        generator.SetFrequency(i % 2 ? 1000 : 2000); // what the register's change handler does
        changes.push_back(seconds(Clock::now()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    stop = true;
    recorder.join();
    channel.WaveOut().Close();
    QCoreApplication::sendPostedEvents();
    if (!recorded || !presenter.errors.isEmpty()) {
        std::fprintf(stderr, "could not record or play\n");
        return 1;
    }

    // Rising zero crossings and their times.
    std::vector<double> crossing;
    for (size_t i = 1; i < rec.left.size(); ++i) {
        const float a = rec.left[i - 1], b = rec.left[i];
        if (a < 0 && b >= 0 && std::fabs(a - b) > 100)
            crossing.push_back(rec.time[i - 1] + (rec.time[i] - rec.time[i - 1]) * a / (a - b));
    }
    bool ok = true;
    double worst = 0, sum = 0;
    for (int i = 0; i < switches; ++i) {
        const double period = 1.0 / (i % 2 ? 1000 : 2000);
        double arrived = -1;
        for (size_t k = 1; k + 1 < crossing.size(); ++k) {
            if (crossing[k] < changes[i])
                continue;
            const bool newPeriod = std::fabs((crossing[k + 1] - crossing[k]) - period) < 0.15 * period &&
                                   std::fabs((crossing[k] - crossing[k - 1]) - period) > 0.15 * period;
            if (newPeriod) {
                arrived = crossing[k];
                break;
            }
        }
        const double ms = (arrived - changes[i]) * 1000;
        std::printf("switch %d to %d Hz: %s %.1f ms\n", i + 1, i % 2 ? 1000 : 2000,
                    arrived < 0 ? "not found" : "heard after", ms);
        ok = ok && arrived >= 0 && ms <= limitMs;
        worst = std::max(worst, ms);
        sum += ms;
    }
    std::printf("latency: mean %.1f ms, worst %.1f ms (limit %.0f ms)\n", sum / switches, worst, limitMs);
    return ok ? 0 : 1;
}

// Cost of the channel tick, which runs on the UI thread between the audio refills.

#include "channel/Channel.h"

#include <benchmark/benchmark.h>

namespace {

struct QuietGenerator : ChannelGenerator {
    void setFrequency(double) override {}
    void setAmplitude(int) override {}
    void setWaveForm(Waveform) override {}
};
struct QuietStream : ChannelStream {
    void start() override {}
    void stop() override {}
};
struct QuietTimer : ChannelTimer {
    void setInterval(int) override {}
};
struct FixedClock : ChannelClock {
    QDateTime now() const override { return QDateTime(QDate(2024, 12, 25), QTime(15, 45)); }
};

struct Bench {
    QuietGenerator generator, monitorGenerator;
    QuietStream output, monitor;
    QuietTimer timer;
    FixedClock clock;
    ButtonModel imprint, loadSelected;
    ChannelControls controls{1};
    Channel channel{controls, ChannelDevices{generator, monitorGenerator, output, monitor, timer, clock},
                    ChannelLinks{imprint, loadSelected, {}, {}, {}}};

    // A long step with swing, burst and sweep, played up to its running phase.
    Bench()
    {
        controls.queue.addRow({"1000", "600", "2000", "1", "10", "100", "150", "0", "0", "False", "True"});
        channel.StartClick();
        for (int i = 0; i < 100; ++i)
            channel.Tick();
    }
};

void BM_RunningTick(benchmark::State& state)
{
    Bench b;
    for (auto _ : state)
        b.channel.Tick();
}
BENCHMARK(BM_RunningTick);

// One hour of a radionics queue of 1-minute steps, ramps and loads included.
void BM_OneHourOfRadionics(benchmark::State& state)
{
    for (auto _ : state) {
        Bench b;
        b.controls.queue.clearRows();
        b.controls.queue.addRow({"1000", "1", "0", "0", "0", "0", "0", "0", "1", "False", "True"});
        b.controls.queue.addRow({"2000", "1", "0", "0", "0", "0", "0", "0", "1", "False", "True"});
        b.channel.StartClick();
        int ticks = 0;
        do {
            b.channel.Tick();
            ++ticks;
        } while (b.channel.outputStarted() || ticks < 10);
        state.counters["ticks"] = ticks;
    }
}
BENCHMARK(BM_OneHourOfRadionics)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

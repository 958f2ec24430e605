// How much faster than real time the export runs: both channels play twice the six-step
// default queue (36 minutes of steps), and the export stops at 30 minutes of sound, written
// to a file in a temporary folder. "audio_s_per_s" is seconds of sound made per second of
// wall time, "cpu_s" the CPU time of the whole process (every thread) per export; the
// "CPU" column counts the calling thread only.
#include "channel/DefaultQueue.h"
#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "export/ExportQueues.h"
#include "export/QueueExport.h"
#include "export/SoundExport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int minutes = 30;

QList<QStringList> twiceTheDefaultQueue()
{
    GridModel queue(u"steps"_qs, FrequencyStep::listColumns());
    DefaultQueue::fill(queue);
    const QList<QStringList> rows = ExportQueues::rows(queue);
    return rows + rows;
}

double processCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(use.ru_utime) + s(use.ru_stime);
}

void exportBoth(benchmark::State& state, ExportFormat format, const QString& name)
{
    QTemporaryDir dir;
    const QList<QStringList> rows = twiceTheDefaultQueue();
    SoundExport::Request request;
    request.path = dir.filePath(name);
    request.settings.format = format;
    request.settings.rate = ExportFormats::defaultRate(format);
    request.maxMinutes = minutes;
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        QueueExport queues;
        queues.setQueue(1, rows, u"channel 1"_qs);
        queues.setQueue(2, rows, u"channel 2"_qs);
        const double before = processCpuSeconds();
        const SoundExport::Result result = SoundExport::run(queues, request);
        cpu += processCpuSeconds() - before;
        seconds += double(result.frames) / request.settings.rate;
    }
    const double n = double(state.iterations());
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["audio_s"] = seconds / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["audio_s_per_cpu_s"] = seconds / cpu;
}

void BM_Export30MinutesTwoChannelsWav16(benchmark::State& state)
{
    exportBoth(state, ExportFormat::Wav16, u"out.wav"_qs);
}
BENCHMARK(BM_Export30MinutesTwoChannelsWav16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Export30MinutesTwoChannelsFlac(benchmark::State& state)
{
    exportBoth(state, ExportFormat::Flac, u"out.flac"_qs);
}
BENCHMARK(BM_Export30MinutesTwoChannelsFlac)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Export30MinutesTwoChannelsOpus(benchmark::State& state)
{
    exportBoth(state, ExportFormat::Opus, u"out.opus"_qs);
}
BENCHMARK(BM_Export30MinutesTwoChannelsOpus)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine alone: the ticks and the description of the sound, no tone made.
void BM_Engine30MinutesTwoChannels(benchmark::State& state)
{
    const QList<QStringList> rows = twiceTheDefaultQueue();
    const int64_t maxFrames = int64_t{minutes} * 60 * QueueExport::sampleRate;
    int64_t frames = 0;
    for (auto _ : state) {
        QueueExport queues;
        queues.setQueue(1, rows, u"channel 1"_qs);
        queues.setQueue(2, rows, u"channel 2"_qs);
        frames +=
            queues.run(QueueExport::sampleRate, maxFrames, [](const ToneSpan&, const ToneSpan&, int64_t) {})
                .frames;
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(double(frames) / QueueExport::sampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Engine30MinutesTwoChannels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the tick timers post to it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// How much faster than real time the export runs: both channels play the six-step default
// queue (18 minutes, about 19.5 minutes of sound with the ramps), written to a WAV file in
// a temporary folder. "audio_s_per_s" is seconds of sound made per second of wall time.
#include "ExportOptions.h"
#include "QueueExport.h"
#include "WavFileWriter.h"
#include "channel/DefaultQueue.h"
#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The default queue as a step list file in dir.
QString defaultSteps(const QTemporaryDir& dir)
{
    const QString steps = dir.filePath(u"defaults.txt"_qs);
    GridModel queue(u"steps"_qs, FrequencyStep::listColumns());
    DefaultQueue::fill(queue);
    GridTextFormat::save(steps, queue);
    return steps;
}

int64_t maxFrames()
{
    return int64_t{ExportOptions::defaultMaxMinutes} * 60 * QueueExport::sampleRate;
}

void BM_ExportDefaultQueuesOnBothChannels(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString steps = defaultSteps(dir);
    const QString out = dir.filePath(u"out.wav"_qs);

    int64_t frames = 0;
    for (auto _ : state) {
        QueueExport job;
        job.loadQueue(1, steps);
        job.loadQueue(2, steps);
        WavFileWriter wav(out, QueueExport::sampleRate, maxFrames());
        const auto result = job.run(maxFrames(), [&wav](const int16_t* f, int n) { wav.write(f, n); });
        wav.commit();
        frames += result.frames;
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(double(frames) / QueueExport::sampleRate, benchmark::Counter::kIsRate);
    state.counters["audio_s"] = double(frames) / QueueExport::sampleRate / double(state.iterations());
}
BENCHMARK(BM_ExportDefaultQueuesOnBothChannels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the file: the engine and the two tones only.
void BM_RenderDefaultQueuesOnBothChannels(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString steps = defaultSteps(dir);
    int64_t frames = 0;
    for (auto _ : state) {
        QueueExport job;
        job.loadQueue(1, steps);
        job.loadQueue(2, steps);
        int64_t sum = 0;
        frames += job.run(maxFrames(), [&sum](const int16_t* f, int n) { sum += f[2 * n - 1]; }).frames;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(double(frames) / QueueExport::sampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderDefaultQueuesOnBothChannels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the tick timers post to it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

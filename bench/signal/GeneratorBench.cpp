// The tone generator's fill as the audio path runs it: 16-bit stereo, one side written,
// 88200 samples per second, in the stream's 2048-byte buffers. The counter "realtime"
// says how many times faster than the samples last they are produced on one core.
#include "signal/TMMGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void fill(benchmark::State& state, TMMWaveForm waveForm)
{
    TMMGenerator g;
    g.SetSampleRate(88200);
    g.SetBitLength(b16Bit);
    g.SetMode(mStereo);
    g.SetChannel(chLeft);
    g.SetWaveForm(waveForm);
    g.SetFrequency(1000.0);
    g.SetAmplitude(16000);
    g.Open();
    g.Start();
    std::vector<char> buffer(2048);
    TWaveHdr h;
    h.lpData = buffer.data();
    int64_t frames = 0;
    for (auto _ : state) {
        h.dwBufferLength = static_cast<uint32_t>(buffer.size());
        bool more = false;
        g.BufferLoad(&h, more);
        benchmark::DoNotOptimize(buffer.data());
        frames += 512;
    }
    state.SetItemsProcessed(frames);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 88200.0, benchmark::Counter::kIsRate);
}

void BM_FillSine16StereoOneSide(benchmark::State& state)
{
    fill(state, wfSine);
}

void BM_FillSquare16StereoOneSide(benchmark::State& state)
{
    fill(state, wfSquare);
}

// A waveform change while playing rebuilds the table on the owner's thread.
void BM_RebuildSineTable(benchmark::State& state)
{
    TMMGenerator g;
    g.SetBitLength(b16Bit);
    g.Open();
    bool sine = false;
    for (auto _ : state) {
        g.SetWaveForm(sine ? wfSine : wfSquare);
        sine = !sine;
    }
}

} // namespace

BENCHMARK(BM_FillSine16StereoOneSide);
BENCHMARK(BM_FillSquare16StereoOneSide);
BENCHMARK(BM_RebuildSineTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

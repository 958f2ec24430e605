// Checks a recording of an imprinting run on channel 1: usage analyse_imprinting FILE.wav
// FREQUENCY. Cuts the recording into 0.1 s windows, names each by the strongest FFT bin
// of the left side (or silence), prints the segments of equal windows and checks that the
// left side plays 22000 Hz for 6 s, then FREQUENCY for 12 s, then nothing, and that the
// right side is silent throughout. Exit status 0 when all hold.
#include <fftw3.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = 30.0; // RMS below this (of 32768) is silence

struct Segment {
    int hz = 0; // 0: silence
    double from = 0, to = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: analyse_imprinting FILE.wav FREQUENCY\n");
        return 2;
    }
    const int chosen = std::atoi(argv[2]);
    SF_INFO info{};
    SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
    if (!file || info.channels != 2) {
        std::fprintf(stderr, "cannot read a two-channel recording from %s\n", argv[1]);
        return 1;
    }
    std::vector<float> frames(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);

    const int rate = info.samplerate;
    const int n = rate / 10;
    std::vector<float> in(static_cast<size_t>(n));
    std::vector<fftwf_complex> out(static_cast<size_t>(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in.data(), out.data(), FFTW_ESTIMATE);

    std::vector<Segment> segments;
    double rightPeak = 0;
    for (sf_count_t start = 0; start + n <= info.frames; start += n) {
        double energy = 0;
        for (int i = 0; i < n; ++i) {
            const float left = frames[static_cast<size_t>((start + i) * 2)] * 32768.0f;
            const float right = frames[static_cast<size_t>((start + i) * 2 + 1)] * 32768.0f;
            rightPeak = std::max(rightPeak, static_cast<double>(std::fabs(right)));
            energy += double(left) * left;
            in[static_cast<size_t>(i)] =
                left * static_cast<float>(0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1)));
        }
        int hz = 0;
        if (std::sqrt(energy / n) >= kSilence) {
            fftwf_execute(plan);
            size_t best = 1;
            double bestPower = 0;
            for (size_t k = 1; k < out.size(); ++k) {
                const double p = double(out[k][0]) * out[k][0] + double(out[k][1]) * out[k][1];
                if (p > bestPower) {
                    bestPower = p;
                    best = k;
                }
            }
            hz = static_cast<int>(std::lround(double(best) * rate / n));
        }
        const double t = double(start) / rate;
        if (segments.empty() || segments.back().hz != hz)
            segments.push_back({hz, t, t});
        segments.back().to = t + double(n) / rate;
    }
    fftwf_destroy_plan(plan);

    // Windows that straddle a change of tone are dropped.
    std::vector<Segment> kept;
    for (const Segment& s : segments)
        if (s.to - s.from > 0.15 || s.hz == 0)
            kept.push_back(s);
    // A dropout of at most 0.3 s inside one tone is the gap tests' matter, not the
    // sequence's: it is reported and the tone counted as one.
    std::vector<Segment> joined;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Segment& s = kept[i];
        if (s.hz == 0 && s.to - s.from <= 0.3 && !joined.empty() && i + 1 < kept.size() &&
            joined.back().hz != 0 && joined.back().hz == kept[i + 1].hz) {
            std::printf("dropout of %.2f s at %.2f s\n", s.to - s.from, s.from);
            joined.back().to = kept[++i].to;
        } else if (!joined.empty() && joined.back().hz == s.hz) {
            std::printf("dropout of at most 0.1 s at %.2f s\n", joined.back().to);
            joined.back().to = s.to;
        } else {
            joined.push_back(s);
        }
    }
    kept = std::move(joined);
    for (const Segment& s : kept)
        std::printf("%7.2f s to %7.2f s (%5.2f s): %s\n", s.from, s.to, s.to - s.from,
                    s.hz ? (std::to_string(s.hz) + " Hz").c_str() : "silence");
    std::printf("right side: largest sample %.0f of 32768\n", rightPeak);

    const Segment* clearing = nullptr;
    const Segment* imprint = nullptr;
    for (const Segment& s : kept) {
        if (s.hz == 22000 && !clearing)
            clearing = &s;
        else if (s.hz == chosen && clearing && !imprint)
            imprint = &s;
    }
    bool ok = clearing && imprint && rightPeak < 1.0;
    if (clearing && imprint) {
        const double clearLen = imprint->from - clearing->from;
        const double imprintLen = imprint->to - imprint->from;
        std::printf("22000 Hz for %.2f s, then %d Hz for %.2f s, then %.2f s of silence to the end\n",
                    clearLen, chosen, imprintLen, double(info.frames) / rate - imprint->to);
        ok = ok && std::fabs(clearLen - 6.0) < 0.5 && std::fabs(imprintLen - 12.0) < 0.5 &&
             &kept.back() != imprint && kept.back().hz == 0;
        int tones = 0;
        for (const Segment& s : kept)
            tones += s.hz != 0;
        ok = ok && tones == 2;
    }
    std::printf("%s\n", ok ? "imprinting run as expected" : "imprinting run NOT as expected");
    return ok ? 0 : 1;
}

// Checks a two-channel recording of the two tones: usage analyse_tones FILE.wav FREQ1 FREQ2
// [MIN_SECONDS [SKIP_SECONDS]]. Channel 1's tone must be on the left and channel 2's on the
// right, each at its frequency within 0.05 Hz, the other tone below -90 dBFS on each side
// (unless both are the same), and no gap in either tone while it plays. SKIP_SECONDS of
// each tone's start are left out (a ramp up to the frequency). Exit status 0 when all hold.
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
constexpr int kSound = 1000; // a sample beyond this belongs to a tone

struct Span {
    size_t first = 0, last = 0; // inclusive
    bool found = false;
};

Span toneSpan(const std::vector<float>& x)
{
    Span s;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > kSound) {
            if (!s.found)
                s.first = i;
            s.last = i;
            s.found = true;
        }
    }
    return s;
}

// Frequency from the times of the rising zero crossings, interpolated between samples.
double crossingFrequency(const std::vector<float>& x, Span s, double rate)
{
    double firstT = -1, lastT = -1;
    long crossings = 0;
    for (size_t i = s.first + 1; i <= s.last; ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            const double t = double(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (firstT < 0)
                firstT = t;
            lastT = t;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / (lastT - firstT) : 0.0;
}

// The longest run of near-silent samples inside the span; runs longer than allowed are
// listed in gaps as "at SECONDS s MS ms" (the first ten).
size_t longestQuiet(const std::vector<float>& x, Span s, size_t allowed, double rate, std::string& gaps,
                    int& count)
{
    size_t run = 0, longest = 0;
    for (size_t i = s.first; i <= s.last + 1; ++i) {
        if (i <= s.last && std::fabs(x[i]) <= kSound) {
            ++run;
            continue;
        }
        if (run > allowed && ++count <= 10) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%.2f s %.1f ms", gaps.empty() ? "" : ", ",
                          double(i - run) / rate, 1000.0 * double(run) / rate);
            gaps += text;
        }
        longest = std::max(longest, run);
        run = 0;
    }
    return longest;
}

// Level in dBFS of the strongest component within 2 Hz of f, over the span, with a
// Blackman-Harris window (its sidelobes lie below -92 dB).
double levelAt(const std::vector<float>& x, Span s, double rate, double f)
{
    const size_t n = s.last - s.first + 1;
    std::vector<float> in(n);
    double gain = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = 2 * kPi * double(i) / double(n - 1);
        const double w =
            0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
        in[i] = static_cast<float>(x[s.first + i] * w);
        gain += w;
    }
    std::vector<fftwf_complex> out(n / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(static_cast<int>(n), in.data(), out.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    const double binHz = rate / double(n);
    const long lo = std::max<long>(1, std::lround((f - 2) / binHz));
    const long hi = std::min<long>(long(n / 2), std::lround((f + 2) / binHz));
    double peak = 0;
    for (long k = lo; k <= hi; ++k)
        peak = std::max(peak, std::hypot(double(out[k][0]), double(out[k][1])));
    const double amplitude = 2 * peak / gain; // of a sine, in sample units
    return 20 * std::log10(std::max(amplitude, 1e-12) / 32768.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: analyse_tones FILE.wav FREQ1 FREQ2 [MIN_SECONDS]\n");
        return 2;
    }
    const double want[2] = {std::atof(argv[2]), std::atof(argv[3])};
    const double minSeconds = argc > 4 ? std::atof(argv[4]) : 3.0;
    const double skipSeconds = argc > 5 ? std::atof(argv[5]) : 0.0;
    const bool sameTone = want[0] == want[1];

    SF_INFO info{};
    SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
    if (!file || info.channels != 2) {
        std::fprintf(stderr, "cannot read a two-channel file %s\n", argv[1]);
        return 1;
    }
    std::vector<short> frames(static_cast<size_t>(info.frames) * 2);
    sf_readf_short(file, frames.data(), info.frames);
    sf_close(file);
    const double rate = info.samplerate;
    std::vector<float> side[2];
    for (int c = 0; c < 2; ++c) {
        side[c].resize(static_cast<size_t>(info.frames));
        for (size_t i = 0; i < side[c].size(); ++i)
            side[c][i] = frames[2 * i + c];
    }

    bool ok = true;
    Span spans[2];
    for (int c = 0; c < 2; ++c) {
        const char* name = c == 0 ? "left" : "right";
        Span s = toneSpan(side[c]);
        s.first = std::min(s.last, s.first + static_cast<size_t>(skipSeconds * rate));
        spans[c] = s;
        const double seconds = s.found ? double(s.last - s.first + 1) / rate : 0.0;
        if (seconds < minSeconds) {
            std::printf("%s: tone lasts %.3f s, less than %.1f s\n", name, seconds, minSeconds);
            ok = false;
            continue;
        }
        const double f = crossingFrequency(side[c], s, rate);
        // Near a zero crossing a few samples stay small; a gap of 1 ms would be 88 of them.
        const size_t allowedQuiet = static_cast<size_t>(rate / want[c] / 20) + 2;
        std::string gaps;
        int gapCount = 0;
        const size_t quiet = longestQuiet(side[c], s, allowedQuiet, rate, gaps, gapCount);
        const double own = levelAt(side[c], s, rate, want[c]);
        const double other = levelAt(side[c], s, rate, want[1 - c]);
        std::printf("%s: %.3f s of tone, %.5f Hz (want %.2f), own %.2f dBFS, other tone %.1f dBFS, "
                    "longest quiet run %zu samples, %d gaps%s%s\n",
                    name, seconds, f, want[c], own, other, quiet, gapCount, gaps.empty() ? "" : ": ",
                    gaps.c_str());
        ok = ok && std::fabs(f - want[c]) <= 0.05 && (sameTone || other < -90.0) && quiet <= allowedQuiet;
    }
    if (ok) {
        const size_t from = std::max(spans[0].first, spans[1].first),
                     to = std::min(spans[0].last, spans[1].last);
        const double together = to > from ? double(to - from) / rate : 0.0;
        std::printf("both tones together for %.3f s\n", together);
        ok = together >= minSeconds;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}

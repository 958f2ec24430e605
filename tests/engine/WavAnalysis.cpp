#include "WavAnalysis.h"

#include <sndfile.h>

#include <cmath>

StereoTrack readWav(const QString& path)
{
    StereoTrack t;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!f)
        return t;
    t.rate = info.samplerate;
    t.channels = info.channels;
    t.format = info.format;
    std::vector<int16_t> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_short(f, frames.data(), info.frames);
    sf_close(f);
    if (info.channels != 2)
        return t;
    t.left.resize(static_cast<size_t>(got));
    t.right.resize(static_cast<size_t>(got));
    for (size_t i = 0; i < static_cast<size_t>(got); ++i) {
        t.left[i] = frames[2 * i];
        t.right[i] = frames[2 * i + 1];
    }
    return t;
}

std::vector<double> risingCrossings(const std::vector<int16_t>& s, int rate)
{
    std::vector<double> out;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double a = s[i - 1], b = s[i];
            out.push_back((double(i - 1) + (-a) / (b - a)) / rate);
        }
    }
    return out;
}

Hold findHold(const std::vector<double>& c, double frequency, double tolerance, int blockCycles)
{
    Hold best;
    size_t runStart = 0;
    bool inRun = false;
    auto close = [&](size_t endIndex) {
        if (inRun && c[endIndex] - c[runStart] > best.seconds()) {
            best.start = c[runStart];
            best.end = c[endIndex];
            best.frequency = double(endIndex - runStart) / (best.end - best.start);
        }
        inRun = false;
    };
    const size_t step = static_cast<size_t>(blockCycles);
    size_t i = 0;
    for (; i + step < c.size(); i += step) {
        const double f = double(step) / (c[i + step] - c[i]);
        if (std::abs(f - frequency) <= tolerance) {
            if (!inRun)
                runStart = i;
            inRun = true;
        } else {
            close(i);
        }
    }
    if (inRun)
        close(i);
    return best;
}

size_t firstSound(const std::vector<int16_t>& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == 0)
        ++i;
    return i;
}

size_t endOfSound(const std::vector<int16_t>& s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == 0)
        --n;
    return n;
}

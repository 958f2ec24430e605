/*
 * Turns each slice into per-column levels in dB and screen heights. Transform holds one length's
 * FFTW real-to-complex plan, its buffers and its window. RefreshPCMData windows and transforms the
 * samples and keeps the strongest bin power per column. heightsFromLevels maps the levels through
 * gain and range and emits changed() only when the heights differ. Length and column changes blank
 * the display, while gain and scale changes only recompute heights from the stored levels.
 */
#include "signal/TMMSpectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// The FFTW plan of one length with its aligned buffers and the Hann window.
struct TMMSpectrum::Transform {
    explicit Transform(int n)
        : length(n), in(fftwf_alloc_real(static_cast<size_t>(n))),
          out(fftwf_alloc_complex(static_cast<size_t>(n / 2 + 1))), window(static_cast<size_t>(n))
    {
        // FFTW_ESTIMATE plans without trial runs, so planning does not overwrite the buffers; the
        // plan stays bound to these two arrays.
        plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
        // The periodic Hann window: a sine centred on a bin falls into that bin and its
        // two neighbours only, the centre bin holding half the unwindowed sum.
        for (int i = 0; i < n; ++i)
            window[static_cast<size_t>(i)] =
                static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n));
    }
    ~Transform()
    {
        fftwf_destroy_plan(plan);
        fftwf_free(out);
        fftwf_free(in);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const int length;
    float* in;
    fftwf_complex* out;
    std::vector<float> window;
    fftwf_plan plan = nullptr;
};

TMMSpectrum::TMMSpectrum(QString name, QObject* parent)
    : ControlModel(std::move(name), parent), m_transform(std::make_unique<Transform>(m_fftLength))
{}

TMMSpectrum::~TMMSpectrum() = default;

void TMMSpectrum::SetFFTLength(int length)
{
    // length & (length - 1) is 0 only for powers of two: 2048 & 2047 is 0, 1000 & 999 is not; a
    // rejected or equal length leaves everything untouched.
    if (length < 64 || length > 16384 || (length & (length - 1)) != 0 || length == m_fftLength)
        return;
    // The new Transform is built before m_fftLength changes, so a failed allocation leaves the old
    // pair consistent.
    m_transform = std::make_unique<Transform>(length);
    m_fftLength = length;
    ResetData();
}

void TMMSpectrum::SetColumns(int columns)
{
    m_columns = std::max(columns, 1);
    ResetData();
}

void TMMSpectrum::SetGain(TMMSpectrumGain gain)
{
    m_gain = gain;
    heightsFromLevels();
}

void TMMSpectrum::SetVerticalScale(int scale)
{
    m_verticalScale = std::clamp(scale, 10, 1000);
    heightsFromLevels();
}

int TMMSpectrum::ColumnOfBin(int bin) const
{
    const int bins = m_fftLength / 2;
    // The last column whose first bin is at or below bin.
    int c = static_cast<int>((static_cast<int64_t>(bin) * m_columns) / bins);
    while (c + 1 < m_columns && static_cast<int64_t>(c + 1) * bins / m_columns <= bin)
        ++c;
    while (c > 0 && static_cast<int64_t>(c) * bins / m_columns > bin)
        --c;
    return c;
}

void TMMSpectrum::RefreshPCMData(const uint8_t* samples)
{
    Transform& t = *m_transform;
    const int n = t.length;
    for (int i = 0; i < n; ++i)
        t.in[i] = (static_cast<float>(samples[i]) - 128.0f) / 128.0f * t.window[static_cast<size_t>(i)];
    fftwf_execute(t.plan);

    // |X[k]| of a bin-centred sine of amplitude A under the Hann window is A x n / 4.
    const double toAmplitude = 4.0 / n;
    const int bins = n / 2;
    // A column whose bins all hold zero power keeps minus infinity, so log10 of 0 is never taken.
    m_levels.assign(static_cast<size_t>(m_columns), -std::numeric_limits<double>::infinity());
    for (int c = 0; c < m_columns; ++c) {
        const int lo = static_cast<int>(static_cast<int64_t>(c) * bins / m_columns);
        // With more columns than bins, lo and hi can coincide; hi is forced past lo so each column
        // reads a bin: 1024 columns over 32 bins gives column 1 the range [0, 1).
        const int hi = std::max(lo + 1, static_cast<int>(static_cast<int64_t>(c + 1) * bins / m_columns));
        double power = 0.0;
        for (int k = lo; k < hi && k < bins; ++k) {
            const double re = t.out[k][0], im = t.out[k][1];
            power = std::max(power, re * re + im * im);
        }
        // 10·log10 of the power equals 20·log10 of |X|; adding 20·log10(4/n) turns it into
        // amplitude: n = 2048 and a full-scale sine give |X| = 512 and 0 dB.
        if (power > 0.0)
            m_levels[static_cast<size_t>(c)] = 10.0 * std::log10(power) + 20.0 * std::log10(toAmplitude);
    }
    heightsFromLevels();
}

void TMMSpectrum::heightsFromLevels()
{
    if (m_levels.empty())
        return;
    // Heights count as unchanged only when the old vector had the same size and each height
    // matches.
    const bool sized = m_heights.size() == m_levels.size();
    m_heights.resize(m_levels.size());
    const double gain = GainDb();
    const double range = Range();
    bool same = sized;
    for (size_t c = 0; c < m_levels.size(); ++c) {
        const double level = m_levels[c];
        // With sg6db and scale 200, Range is 50, so a level of -20 dB gives round(10·36) = 360;
        // anything above -6 dB clamps to 500, minus infinity gives 0.
        const int height =
            std::isfinite(level)
                ? static_cast<int>(std::clamp(std::round(10.0 * (level + gain + range)), 0.0, 10.0 * range))
                : 0;
        same = same && height == m_heights[c];
        m_heights[c] = height;
    }
    if (!same) // the same heights: nothing to repaint
        Q_EMIT changed();
}

void TMMSpectrum::ResetData()
{
    // Only a display that showed something emits, so repeated resets are silent.
    if (m_levels.empty() && m_heights.empty())
        return;
    m_levels.clear();
    m_heights.clear();
    Q_EMIT changed();
}

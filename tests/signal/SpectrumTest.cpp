// The spectrum display's analysis against exact answers: Hann window, 0 dBFS for a
// full-scale sine, sg6db, a vertical scale of 200 % (50 dB), each column its highest bin.
#include "signal/TMMSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int N = 2048;

// A sine of the given amplitude (in steps of the 8-bit scale) centred on a bin.
std::vector<uint8_t> binSine(int bin, double amplitude)
{
    std::vector<uint8_t> s(N);
    for (int n = 0; n < N; ++n)
        s[n] =
            static_cast<uint8_t>(std::lround(128 + amplitude * std::sin(2 * std::numbers::pi * bin * n / N)));
    return s;
}

int loudestColumn(const TMMSpectrum& s)
{
    const auto& h = s.Levels();
    return static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
}

} // namespace

TEST(Spectrum, ABinCentredToneLandsInItsColumnAtTheDefinedLevel)
{
    struct Case {
        int bin;
        double amplitude;
        int column; // 224 columns over 1024 bins
        int height; // tenths of a dB above -56 dBFS, at most 500
    };
    const Case cases[] = {
        {100, 32, 22, 440},    // -12.04 dBFS
        {100, 8, 22, 320},     // -24.04 dBFS
        {23, 64, 5, 500},      // -6.02 dBFS: 6 dB of gain puts it at the top
        {1000, 127, 218, 500}, // -0.07 dBFS
        {480, 16, 105, 379},   // -18.08 dBFS
    };
    TMMSpectrum spectrum;
    for (const Case& c : cases) {
        spectrum.RefreshPCMData(binSine(c.bin, c.amplitude).data());
        EXPECT_EQ(spectrum.ColumnOfBin(c.bin), c.column);
        EXPECT_EQ(loudestColumn(spectrum), c.column) << "bin " << c.bin;
        EXPECT_NEAR(spectrum.Levels()[c.column], 20 * std::log10(c.amplitude / 128), 0.05) << "bin " << c.bin;
        EXPECT_EQ(spectrum.Heights()[c.column], c.height) << "bin " << c.bin;
    }
    // Without the gain the same tone stands 6 dB lower; at 100 % the screen spans 100 dB.
    spectrum.RefreshPCMData(binSine(100, 32).data());
    spectrum.SetGain(sg0db);
    EXPECT_EQ(spectrum.Heights()[22], 380);
    spectrum.SetVerticalScale(100);
    EXPECT_EQ(spectrum.Heights()[22], 880);
}

TEST(Spectrum, SilenceShowsTheFloor)
{
    TMMSpectrum spectrum;
    EXPECT_TRUE(spectrum.Blank());
    const std::vector<uint8_t> silence(N, 128);
    spectrum.RefreshPCMData(silence.data());
    ASSERT_FALSE(spectrum.Blank());
    ASSERT_EQ(spectrum.Heights().size(), 224u);
    for (int h : spectrum.Heights())
        EXPECT_EQ(h, 0);
    for (double level : spectrum.Levels())
        EXPECT_TRUE(std::isinf(level) && level < 0);
    spectrum.ResetData();
    EXPECT_TRUE(spectrum.Blank());
}

TEST(Spectrum, ASquareWaveShowsItsOddHarmonics)
{
    // 64 samples low, 64 high: the fundamental in bin 16, the harmonics in 48 and 80.
    std::vector<uint8_t> square(N);
    for (int n = 0; n < N; ++n)
        square[n] = (n / 64) % 2 ? 192 : 64;
    TMMSpectrum spectrum;
    spectrum.RefreshPCMData(square.data());
    const auto level = [&](int bin) { return spectrum.Levels()[spectrum.ColumnOfBin(bin)]; };
    EXPECT_EQ(loudestColumn(spectrum), spectrum.ColumnOfBin(16));
    EXPECT_NEAR(level(48) - level(16), -9.54, 0.1);  // a third
    EXPECT_NEAR(level(80) - level(16), -13.98, 0.1); // a fifth
    EXPECT_LT(level(32) - level(16), -60);           // no even harmonic
}

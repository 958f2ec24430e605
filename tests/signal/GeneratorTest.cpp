/*
 * These tests pin down TMMGenerator's observable behaviour. They cover property clamping, the wave
 * format derived from and checked against the properties, the exact contents of each wave table,
 * what BufferLoad writes for each depth and channel layout, frequency accuracy over long fills,
 * and the three modulators. A generator is configured by setters, then Open builds its table and
 * Start puts the phase back to 0 before buffers are pulled. The helpers keep the byte handling in
 * one place: samples are read as little-endian 16-bit values, and each fill is a single
 * BufferLoad.
 */
#include "signal/SignalErrors.h"
#include "signal/TMMGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int16_t sample16(const std::vector<char>& b, size_t byteIndex)
{
    // The low byte comes first, so the bytes 0x00, 0x40 read as 0x4000 = 16384 and 0x00, 0xC0 read
    // as -16384.
    return static_cast<int16_t>(static_cast<uint8_t>(b[byteIndex]) |
                                (static_cast<uint8_t>(b[byteIndex + 1]) << 8));
}

// A generator in the form's audio settings: 88200 Hz, 16-bit stereo, one side.
void setupAudio(TMMGenerator& g, TMMChannel side = chLeft)
{
    g.SetSampleRate(88200);
    g.SetBitLength(b16Bit);
    g.SetMode(mStereo);
    g.SetChannel(side);
}

// The buffer starts filled with `initial` so that tests can tell written bytes from untouched
// ones. Every fill must report more data and record the whole requested length, even when a
// trailing partial frame is left unwritten.
std::vector<char> fill(TMMGenerator& g, size_t bytes, char initial = 0)
{
    std::vector<char> b(bytes, initial);
    TWaveHdr h;
    h.lpData = b.data();
    h.dwBufferLength = static_cast<uint32_t>(bytes);
    bool more = false;
    g.BufferLoad(&h, more);
    EXPECT_TRUE(more);
    EXPECT_EQ(h.dwBytesRecorded, bytes);
    return b;
}

} // namespace

TEST(Generator, ANewGeneratorIsSilentUntilOpened)
{
    TMMGenerator g; // sine at full amplitude, but its table is still zero
    g.SetBitLength(b16Bit);
    for (char c : fill(g, 256, 7))
        EXPECT_EQ(c, 0);
    // Silence depends on the depth: 8-bit samples are unsigned around 128, while 16-bit samples
    // are signed around 0.
    g.SetBitLength(b8Bit);
    for (char c : fill(g, 256, 7))
        EXPECT_EQ(static_cast<uint8_t>(c), 128);
}

TEST(Generator, FrequencySampleRateAndModeAreClamped)
{
    TMMGenerator g;
    struct Case {
        double set, read;
    };
    // Zero, negative and tiny frequencies all clamp up to 0.01 Hz, and anything above 100000 Hz
    // clamps down to it.
    for (const Case c : {Case{0, 0.01}, {-5, 0.01}, {0.001, 0.01}, {250000, 100000}, {440.5, 440.5}}) {
        g.SetFrequency(c.set);
        EXPECT_DOUBLE_EQ(g.Frequency(), c.read) << c.set;
    }
    // The sample rate is kept within 8000..88200, so 96000 becomes 88200 and 4000 becomes 8000.
    g.SetSampleRate(96000);
    EXPECT_EQ(g.SampleRate(), 88200);
    g.SetSampleRate(4000);
    EXPECT_EQ(g.SampleRate(), 8000);
    g.SetMode(mStereo);
    // mMultiChannel is not accepted, and the mode stays at the previous mStereo.
    g.SetMode(mMultiChannel);
    EXPECT_EQ(g.Mode(), mStereo);
}

TEST(Generator, WaveFormatFollowsTheProperties)
{
    TMMGenerator g;
    setupAudio(g);
    const TWaveFormat* f = g.PWaveFormat();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->wFormatTag, 1);
    EXPECT_EQ(f->nChannels, 2);
    EXPECT_EQ(f->nSamplesPerSec, 88200u);
    EXPECT_EQ(f->wBitsPerSample, 16);
    // The block alignment is the channel count times the bytes per sample, 2 x 2 = 4, and the
    // average rate is 88200 x 4 = 352800.
    EXPECT_EQ(f->nBlockAlign, 4);
    EXPECT_EQ(f->nAvgBytesPerSec, 352800u);
    g.SetBitLength(b8Bit);
    g.SetMode(mMono);
    EXPECT_EQ(g.PWaveFormat()->nBlockAlign, 1);
    EXPECT_EQ(g.PWaveFormat()->nAvgBytesPerSec, 88200u);
}

TEST(Generator, InvalidWaveFormatIsRefusedAndChangesNothing)
{
    TMMGenerator g;
    setupAudio(g);
    TWaveFormat good = *g.PWaveFormat();
    // The lambda checks the exact message and rethrows so EXPECT_THROW still sees the exception,
    // then confirms that no property changed.
    auto refused = [&](TWaveFormat f) {
        EXPECT_THROW(
            {
                try {
                    g.SetPWaveFormat(&f);
                } catch (const EMMGeneratorError& e) {
                    EXPECT_STREQ(e.what(), "Invalid WaveFormat");
                    throw;
                }
            },
            EMMGeneratorError);
        EXPECT_EQ(g.SampleRate(), 88200);
        EXPECT_EQ(g.BitLength(), b16Bit);
        EXPECT_EQ(g.Mode(), mStereo);
    };
    TWaveFormat f = good;
    f.wFormatTag = 3;
    refused(f);
    f = good;
    f.wBitsPerSample = 24;
    refused(f);
    f = good;
    f.nChannels = 3;
    refused(f);
    f = good;
    f.nSamplesPerSec = 3999;
    refused(f);
    f = good;
    f.nSamplesPerSec = 100001;
    refused(f);

    // Both ends of the rate range are valid; rates are then clamped; 4 channels keep the mode.
    f = good;
    // 100000 passes validation but is then clamped to 88200. Four channels leave the mode at
    // mStereo, whereas one channel below switches it to mMono.
    f.nSamplesPerSec = 100000;
    f.nChannels = 4;
    f.wBitsPerSample = 8;
    g.SetPWaveFormat(&f);
    EXPECT_EQ(g.SampleRate(), 88200);
    EXPECT_EQ(g.BitLength(), b8Bit);
    EXPECT_EQ(g.Mode(), mStereo);
    f.nSamplesPerSec = 4000;
    f.nChannels = 1;
    g.SetPWaveFormat(&f);
    EXPECT_EQ(g.SampleRate(), 8000);
    EXPECT_EQ(g.Mode(), mMono);
}

TEST(Generator, TablesHoldTheirDefiningValues)
{
    std::mt19937 random(1);
    TMMGenerator::WaveTable t;
    // A table holds n = 100000 entries, with c marking the half period and d the quarter. P is the
    // peak passed to BuildTable.
    constexpr int P = 32767, c = 50000, d = 25000, n = 100000;

    TMMGenerator::BuildTable(t, wfSine, P, random);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[d], P);
    EXPECT_EQ(t[c], 0);
    EXPECT_EQ(t[3 * d], -P);
    EXPECT_EQ(t[1], 2);         // round(sin(2 pi / 100000) x 32767) = round(2.0588)
    EXPECT_EQ(t[12500], 23170); // 32767 / sqrt(2) = 23169.77

    TMMGenerator::BuildTable(t, wfSquare, P, random);
    int negative = 0;
    for (int16_t v : t)
        negative += v < 0;
    // Entries 0..50000 inclusive are low, which gives 50001 negatives and puts the flip right
    // after the half-way entry.
    EXPECT_EQ(negative, 50001);
    EXPECT_EQ(t[c], -P);
    EXPECT_EQ(t[c + 1], P);

    TMMGenerator::BuildTable(t, wfTriangle, P, random);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[d], P);
    EXPECT_EQ(t[c], 0);
    EXPECT_EQ(t[3 * d], -P);
    EXPECT_EQ(t[1], 1);      // 32767 / 25000 truncated
    EXPECT_EQ(t[n - 1], -2); // 24999 x 32767 / 25000 = 32765.7 -> 32765, less 32767

    TMMGenerator::BuildTable(t, wfSawtoothPos, P, random);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[c], P);
    EXPECT_EQ(t[c + 1], -P);
    EXPECT_EQ(t[n - 1], -1); // 49999 x 32767 / 50000 = 32766.3 -> 32766, less 32767

    TMMGenerator::BuildTable(t, wfSawtoothNeg, P, random);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[c], -P);
    EXPECT_EQ(t[c + 1], P);
    EXPECT_EQ(t[n - 1], 1);

    // With seed 1 and a peak of 127, every noise value lies in -127..126 and both ends of that
    // range occur.
    TMMGenerator::BuildTable(t, wfNoise, 127, random);
    int lo = 0, hi = 0;
    for (int16_t v : t) {
        lo = std::min<int>(lo, v);
        hi = std::max<int>(hi, v);
    }
    EXPECT_EQ(lo, -127);
    EXPECT_EQ(hi, 126);
}

TEST(Generator, FirstSquareSampleAfterStartAndItsFlip)
{
    TMMGenerator g;
    setupAudio(g, chBoth);
    g.SetWaveForm(wfSquare);
    g.SetAmplitude(16000);
    g.SetFrequency(1000);
    g.Open();
    g.Start();
    // 1000 Hz at 88200 Hz: 88.2 frames a period; entries up to 50000 are low.
    const auto b = fill(g, 4 * 100);
    // An amplitude of 16000 gives a 16-bit peak of 31999. The square starts low because phase 0 is
    // a low entry.
    EXPECT_EQ(sample16(b, 0), -31999);
    EXPECT_EQ(sample16(b, 2), -31999);      // chBoth writes the right slot too
    EXPECT_EQ(sample16(b, 4 * 44), -31999); // phase 49886.6
    EXPECT_EQ(sample16(b, 4 * 45), 31999);  // phase 51020.4
    EXPECT_EQ(sample16(b, 4 * 88), 31999);
    // Frame 89 is at phase 89 x 1133.79 = 100907, which wraps to 907 and is low again.
    EXPECT_EQ(sample16(b, 4 * 89), -31999); // the second period
}

TEST(Generator, AmplitudeZeroIsSilenceForEveryWaveform)
{
    for (TMMBits bits : {b8Bit, b16Bit}) {
        // This loop walks every enumerator from wfSine to wfNoise by integer, so it relies on the
        // waveform values being contiguous.
        for (int w = wfSine; w <= wfNoise; ++w) {
            TMMGenerator g;
            g.SetBitLength(bits);
            g.SetWaveForm(static_cast<TMMWaveForm>(w));
            g.SetAmplitude(0);
            g.Open();
            for (char c : fill(g, 512, 5))
                ASSERT_EQ(static_cast<uint8_t>(c), bits == b8Bit ? 128 : 0) << w;
        }
    }
}

TEST(Generator, OneSidedStereoWritesOnlyItsSlot)
{
    for (TMMChannel side : {chLeft, chRight}) {
        TMMGenerator g;
        setupAudio(g, side);
        g.SetAmplitude(16000);
        g.Open();
        // 4003 bytes are 1000 full four-byte frames plus three spare bytes. The marker 0x5A
        // reveals any slot the generator did not touch.
        const auto b = fill(g, 4 * 1000 + 3, static_cast<char>(0x5A)); // with a partial frame
        const size_t own = side == chLeft ? 0 : 2, other = 2 - own;
        bool ownWritten = false;
        for (size_t f = 0; f < 1000; ++f) {
            ASSERT_EQ(b[4 * f + other], 0x5A);
            ASSERT_EQ(b[4 * f + other + 1], 0x5A);
            // An untouched own slot would read 0x5A5A (23130). Any other value proves the
            // generator wrote there.
            ownWritten |= sample16(b, 4 * f + own) != 0x5A5A;
        }
        EXPECT_TRUE(ownWritten);
        for (size_t i = 4000; i < b.size(); ++i)
            EXPECT_EQ(b[i], 0x5A); // the partial frame is left alone
    }
}

TEST(Generator, PlaysTheFrequencyItIsSetTo)
{
    // One second of a square at 1000 Hz must hold exactly 1000 rising edges; with the phase
    // wrapping one entry short of the table a thousandth of a period would creep in each
    // second and the phase after 88200 samples would not come back to 0.
    TMMGenerator g;
    g.SetSampleRate(88200);
    g.SetBitLength(b16Bit);
    g.SetMode(mMono);
    g.SetWaveForm(wfSquare);
    g.SetFrequency(1000);
    g.Open();
    g.Start();
    // Ten seconds of 16-bit mono take 2 x 88200 x 10 bytes. Each sample advances the phase by 1000
    // x 100000 / 88200 = 1133.79 entries.
    const auto b = fill(g, 2 * 88200 * 10);
    int rises = 0;
    for (size_t i = 1; i < b.size() / 2; ++i)
        rises += sample16(b, 2 * (i - 1)) < 0 && sample16(b, 2 * i) > 0;
    EXPECT_EQ(rises, 10000);
    // After 882000 steps the phase should sit on the wrap point. The floating-point residue may
    // land just above 0 or just below 100000, so both distances are accepted.
    EXPECT_LT(std::min(g.Phase(), 100000.0 - g.Phase()), 1e-4);

    // 22050 Hz is a step of exactly a quarter table.
    g.SetWaveForm(wfSine);
    // 22050 x 100000 / 88200 = 25000 exactly. Because Start resets the phase to 0, the sine is
    // read at entries 0, 25000, 50000 and 75000 in turn.
    g.SetFrequency(22050);
    g.Start();
    const auto q = fill(g, 2 * 8);
    const int expected[] = {0, 32767, 0, -32767, 0, 32767, 0, -32767};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sample16(q, 2 * i), expected[i]);
}

TEST(Generator, WaveFormChangesAreBuiltOnlyWhileOpen)
{
    TMMGenerator g;
    g.SetBitLength(b16Bit);
    g.SetWaveForm(wfSquare); // closed: stored, not built
    EXPECT_EQ(g.TableEntry(0), 0);
    g.Open();
    EXPECT_EQ(g.TableEntry(0), -32767);
    g.SetWaveForm(wfTriangle); // open: built at once, phase kept
    EXPECT_EQ(g.TableEntry(25000), 32767);
    g.Close();
    g.SetWaveForm(wfSawtoothNeg);
    EXPECT_EQ(g.TableEntry(25000), 32767); // the last table stays
    g.Open();
    EXPECT_EQ(g.TableEntry(50000), -32767);
}

TEST(Generator, DisabledFillsSilenceOfItsDepth)
{
    TMMGenerator g;
    g.SetBitLength(b8Bit);
    g.Open();
    // Even while disabled, a change of bit length takes effect at the next fill without reopening,
    // and the silence follows the new depth.
    g.SetEnabled(false);
    for (char c : fill(g, 64, 1))
        EXPECT_EQ(static_cast<uint8_t>(c), 128);
    g.SetBitLength(b16Bit);
    for (char c : fill(g, 64, 1))
        EXPECT_EQ(c, 0);
}

TEST(Generator, ModulatesDataComingThroughIt)
{
    TMMGenerator g;
    g.SetSampleRate(88200);
    g.SetBitLength(b16Bit);
    g.SetWaveForm(wfSquare);
    g.SetFrequency(1000);
    g.Open();
    g.Start();

    // AM: x x dry / 16384 + x x c / 32768, c = -32767 for the first samples.
    g.SetDryAmplitude(16384);
    std::vector<char> b = {static_cast<char>(0x00), static_cast<char>(0x40), static_cast<char>(0x00),
                           static_cast<char>(0xC0)}; // 16384, -16384
    // The four bytes hold two 16-bit samples, and both are modulated against a low carrier of
    // -32767.
    g.ModulateDataAM(b.data(), 4);
    EXPECT_EQ(sample16(b, 0), 16384 - 16383); // 16384 x -32767 / 32768 = -16383.5 -> -16383
    EXPECT_EQ(sample16(b, 2), -16384 + 16383);

    // FM: the output is the carrier; -32768 holds the phase, 32767 nearly doubles the step.
    g.Start();
    // This is the unmodulated phase step per sample, in table entries: about 1133.79.
    const double step = 1000.0 * 100000 / 88200;
    std::vector<char> fm = {static_cast<char>(0x00), static_cast<char>(0x80)}; // -32768
    // The step is scaled by 1 + x / 32768, so x = -32768 makes it 0. The phase stays at 0 and the
    // output is the carrier there, -32767.
    g.ModulateDataFM(fm.data(), 2);
    EXPECT_EQ(sample16(fm, 0), -32767);
    EXPECT_DOUBLE_EQ(g.Phase(), 0.0);
    fm = {static_cast<char>(0xFF), static_cast<char>(0x7F)}; // 32767
    g.ModulateDataFM(fm.data(), 2);
    // x = 32767 scales the step by 1.99997, so the phase moves from 0 by just under two steps.
    EXPECT_DOUBLE_EQ(g.Phase(), step * (1.0 + 32767.0 / 32768.0));

    // PM passes the data unchanged.
    std::vector<char> pm = {1, 2, 3, 4};
    // Phase modulation leaves the buffer exactly as it was passed in.
    g.ModulateDataPM(pm.data(), 4);
    EXPECT_EQ(pm, (std::vector<char>{1, 2, 3, 4}));
}

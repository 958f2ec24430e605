/*
 * Builds one period of a waveform into a table, reads it with a fractional phase and writes 8-bit
 * or 16-bit PCM, or uses the same oscillator to reshape buffers that arrive through the chain.
 * Every fill copies FOffset into a local Oscillator, reads the published table through
 * FTable.read() and writes the phase back at the end, so consecutive buffers continue the waveform
 * without a jump. Setters store atomics; changing rate, bit length or mode rebuilds the format
 * record and passes it down the chain, and the table is replaced only while the generator is open.
 */
#include "signal/TMMGenerator.h"

#include "signal/SignalErrors.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

constexpr int N = TMMGenerator::TableSize;
constexpr double kTableLength = N;

// Round to nearest, ties to even (the default rounding mode), as std::lrint; one
// instruction where the library call would cost more than the rest of a sample.
inline long roundToLong(double x)
{
#if defined(__x86_64__)
    long r;
    asm("cvtsd2si %1, %0" : "=r"(r) : "x"(x));
    return r;
#else
    return std::lrint(x);
#endif
}

// One sample: the table entry at the rounded phase, scaled by the amplitude (64-bit
// product, truncated toward zero); then the phase advances by step and wraps at the table
// length. The rounded phase may reach the length itself, which reads entry 0.
struct Oscillator {
    const int16_t* table;
    double phase;
    int64_t amplitude;

    static int sample(const int16_t* table, int64_t amplitude, double phase)
    {
        long index = roundToLong(phase);
        if (index >= N)
            index -= N;
        else if (index < 0)
            index += N;
        // Amplitude 16384 keeps the entry and 8192 halves it: 32767 * 8192 / 16384 truncates to
        // 16383.
        return static_cast<int>(int64_t(table[index]) * amplitude / 16384);
    }

    static double advance(double phase, double step)
    {
        phase += step;
        if (__builtin_expect(phase >= kTableLength, 0)) // below 2^63: truncation through an integer
            phase -= kTableLength * static_cast<double>(static_cast<int64_t>(phase / kTableLength));
        return phase;
    }

    int next(double step)
    {
        const int v = sample(table, amplitude, phase);
        phase = advance(phase, step);
        return v;
    }

    // count samples through store(k, v); the phase lives in a register meanwhile (a
    // member written next to byte stores would go through memory each sample).
    template <typename Store> void run(double step, int count, Store store)
    {
        double p = phase;
        for (int k = 0; k < count; ++k) {
            store(k, sample(table, amplitude, p));
            p = advance(p, step);
        }
        phase = p;
    }
};

inline void store16(char* p, int v)
{
    // Little-endian, low byte first, as PCM samples are stored.
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

inline int load16(const char* p)
{
    // Sign-extends the pair: bytes 0xFF 0xFF read back as -1.
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8)));
}

inline char byte8(int v)
{
    // Shifts the signed value into unsigned 8-bit PCM: -128 becomes 0, 0 becomes 128, 127 becomes
    // 255.
    return static_cast<char>(static_cast<uint8_t>(v + 128));
}

// Sample slots of a buffer: first slot, distance between computed samples, how many, and
// the distance to a second slot written with the same sample (0 for none).
struct Slots {
    int first;
    int stride;
    int count;
    int twin;
};

Slots slotsFor(TMMMode mode, TMMChannel channel, int sampleBytes, int numBytes)
{
    if (mode != mStereo)
        return {0, sampleBytes, numBytes / sampleBytes, 0};
    // Whole frames only: 10 bytes of 16-bit stereo give 2 frames and leave 2 bytes untouched; for
    // chRight the first slot is byte 2 with a stride of 4.
    const int frames = numBytes / (2 * sampleBytes);
    switch (channel) {
    case chLeft:
        return {0, 2 * sampleBytes, frames, 0};
    case chRight:
        return {sampleBytes, 2 * sampleBytes, frames, 0};
    default:
        // Any other channel writes the same sample to both slots; twin is the distance from the
        // left slot to the right one.
        return {0, 2 * sampleBytes, frames, sampleBytes};
    }
}

} // namespace

TMMGenerator::TMMGenerator()
{
    // Mixes the clock with the object's address so two generators made in the same tick differ;
    // the shift folds the high half into the low 32 bits the engine seeds from.
    const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count() ^
                      static_cast<long long>(reinterpret_cast<uintptr_t>(this));
    FRandom.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    UpdateWaveFormat();
}

TMMGenerator::~TMMGenerator() = default;

void TMMGenerator::SetEnabled(bool aValue)
{
    FEnabled.store(aValue);
}

void TMMGenerator::SetSampleRate(int aValue)
{
    if (aValue == SampleRate())
        return;
    FSampleRate.store(std::clamp(aValue, 8000, 88200));
    UpdateWaveFormat();
}

void TMMGenerator::SetBitLength(TMMBits aValue)
{
    if (aValue == BitLength())
        return;
    FBits.store(aValue);
    // The byte written when disabled: unsigned 8-bit PCM centres on 128.
    FSilence = aValue == b8Bit ? 128 : 0;
    UpdateWaveFormat();
}

void TMMGenerator::SetChannel(TMMChannel aValue)
{
    FChannel.store(aValue);
}

void TMMGenerator::SetMode(TMMMode aValue)
{
    if (aValue == Mode() || aValue == mMultiChannel)
        return;
    FMode.store(aValue);
    UpdateWaveFormat();
}

void TMMGenerator::SetWaveForm(TMMWaveForm aValue)
{
    if (aValue == WaveForm())
        return;
    FWaveForm.store(aValue);
    if (FOpen)
        RebuildTable();
}

void TMMGenerator::SetModulation(TMMModulation aValue)
{
    FModulation.store(aValue);
}

void TMMGenerator::SetFrequency(double aValue)
{
    if (aValue == Frequency())
        return;
    FFrequency.store(std::clamp(aValue, 0.01, 100000.0));
}

void TMMGenerator::SetVolume(int index, uint16_t aValue)
{
    (index == 0 ? FAmplitude : FDryAmplitude).store(aValue);
}

void TMMGenerator::Open()
{
    if (FOpen)
        return;
    FOpen = true;
    RebuildTable();
}

void TMMGenerator::Close()
{
    FOpen = false;
}

void TMMGenerator::Start()
{
    // Restarts the tone at phase 0; FOffset is a plain field, which is why this must not overlap a
    // fill.
    FOffset = 0.0;
}

void TMMGenerator::Opened()
{
    TMMDSPComponent::Opened();
    Open();
}

void TMMGenerator::Closed()
{
    Close();
    TMMDSPComponent::Closed();
}

void TMMGenerator::Started()
{
    TMMDSPComponent::Started();
    Start();
}

void TMMGenerator::UpdateWaveFormat()
{
    TWaveFormat f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<uint16_t>(Mode() + 1);
    f.nSamplesPerSec = static_cast<uint32_t>(SampleRate());
    f.wBitsPerSample = static_cast<uint16_t>((BitLength() + 1) * 8);
    // Example: two channels of 16 bits give nBlockAlign 4, and at 44100 Hz nAvgBytesPerSec 176400.
    f.nBlockAlign = static_cast<uint16_t>(f.nChannels * f.wBitsPerSample / 8);
    f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
    f.cbSize = 0;
    FWaveFormat = f;
    // Goes through this class's override, which validates the record and stores the properties
    // again.
    SetPWaveFormat(&FWaveFormat);
}

void TMMGenerator::SetPWaveFormat(const TWaveFormat* aValue)
{
    if (!aValue) {
        TMMDSPComponent::SetPWaveFormat(nullptr);
        return;
    }
    const TWaveFormat f = *aValue;
    const bool valid = f.wFormatTag == WAVE_FORMAT_PCM && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
                       (f.nChannels == 1 || f.nChannels == 2 || f.nChannels == 4) &&
                       f.nSamplesPerSec >= 4000 && f.nSamplesPerSec <= 100000;
    if (!valid)
        throw EMMGeneratorError("Invalid WaveFormat");
    // The accepted range is 4000..100000, wider than the clamp, so a record at 4000 stores 8000
    // while the copy handed on still says 4000.
    FSampleRate.store(std::clamp(static_cast<int>(f.nSamplesPerSec), 8000, 88200));
    const TMMBits bits = f.wBitsPerSample == 8 ? b8Bit : b16Bit;
    FBits.store(bits);
    FSilence = bits == b8Bit ? 128 : 0;
    if (f.nChannels <= 2) // four channels leave the mode as it is
        FMode.store(static_cast<TMMMode>(f.nChannels - 1));
    if (FOpen)
        RebuildTable();
    // The base copies the record and hands it down only after the properties are set.
    TMMDSPComponent::SetPWaveFormat(aValue);
}

void TMMGenerator::BuildTable(WaveTable& table, TMMWaveForm waveForm, int peak, std::mt19937& random)
{
    const int64_t P = peak;
    constexpr int64_t n = N, c = N / 2, d = N / 4;
    constexpr long double twoPi = 6.283185307179586476925286766559005768L;
    for (int64_t i = 0; i < n; ++i) {
        int64_t v = 0;
        switch (waveForm) {
        case wfSine:
            v = std::llrint(std::sin(twoPi * static_cast<long double>(i) / n) * P);
            break;
        case wfSquare:
            // Index 0 through 50000 inclusive is low, the rest high.
            v = i <= c ? -P : P;
            break;
        case wfTriangle:
            // Rises from 0 to P over the first quarter, falls to -P at three quarters, then climbs
            // back toward 0: i = 25000 gives P, i = 50000 gives 0.
            v = i <= d ? i * P / d : i <= 3 * d ? (c - i) * P / d : (i - 3 * d) * P / d - P;
            break;
        case wfSawtoothPos:
            // Climbs from 0 to P at the midpoint, then restarts near -P and climbs back to 0.
            v = i <= c ? i * P / c : (i - c) * P / c - P;
            break;
        case wfSawtoothNeg:
            v = i <= c ? -(i * P) / c : P - (i - c) * P / c;
            break;
        case wfNoise:
            // Uniform over -P..P-1, drawn from the shared engine, so each rebuild gives fresh
            // noise.
            v = std::uniform_int_distribution<int64_t>(0, 2 * P - 1)(random) - P;
            break;
        }
        table[static_cast<size_t>(i)] = static_cast<int16_t>(v);
    }
}

void TMMGenerator::RebuildTable()
{
    auto table = std::make_unique<WaveTable>();
    // 8-bit tables peak at 127 so that byte8 stays within 0..255.
    BuildTable(*table, WaveForm(), BitLength() == b8Bit ? 127 : 32767, FRandom);
    FTable.publish(std::move(table));
}

double TMMGenerator::PhaseStep(int sampleRate) const
{
    // Table entries advanced per output sample: 1000 Hz at 11025 Hz gives 1000 * 100000 / 11025,
    // about 9070.29.
    return Frequency() * kTableLength / sampleRate;
}

void TMMGenerator::GenerateData(char* Buffer, int NumBytes)
{
    GenerateDataAt(SampleRate(), Buffer, NumBytes);
}

void TMMGenerator::GenerateDataAt(int sampleRate, char* Buffer, int NumBytes)
{
    const double step = PhaseStep(sampleRate);
    const auto pinned = FTable.read();
    Oscillator osc{pinned.table().data(), FOffset, Amplitude()};
    const bool eight = BitLength() == b8Bit;
    const Slots s = slotsFor(Mode(), Channel(), eight ? 1 : 2, NumBytes);
    char* p = Buffer + s.first;
    if (eight) {
        for (int k = 0; k < s.count; ++k, p += s.stride) {
            const char b = byte8(osc.next(step));
            p[0] = b;
            if (s.twin)
                p[s.twin] = b;
        }
    } else if (s.twin) {
        osc.run(step, s.count, [&](int k, int v) {
            store16(p + k * s.stride, v);
            store16(p + k * s.stride + s.twin, v);
        });
    } else {
        osc.run(step, s.count, [&](int k, int v) { store16(p + k * s.stride, v); });
    }
    // Stored back so the next buffer picks up the waveform where this one ended.
    FOffset = osc.phase;
}

void TMMGenerator::ModulateDataAM(char* Buffer, int NumBytes)
{
    const auto pinned = FTable.read();
    Oscillator osc{pinned.table().data(), FOffset, Amplitude()};
    const double step = PhaseStep(SampleRate());
    const int64_t dry = DryAmplitude();
    const bool eight = BitLength() == b8Bit;
    const Slots s = slotsFor(Mode(), Channel(), eight ? 1 : 2, NumBytes);
    auto modulate = [&](char* q, int64_t c) {
        if (eight) {
            // The unsigned byte is recentred: 0 reads as -128.
            const int64_t x = static_cast<uint8_t>(q[0]) - 128;
            q[0] = byte8(static_cast<int>(std::clamp<int64_t>(x * dry / 16384 + x * c / 128, -128, 127)));
        } else {
            const int64_t x = load16(q);
            // Example: x = 1000, dry 8192 and carrier 16384 give 500 + 500 = 1000; the sum is
            // clamped to the sample range.
            store16(q, static_cast<int>(std::clamp<int64_t>(x * dry / 16384 + x * c / 32768, -32768, 32767)));
        }
    };
    char* p = Buffer + s.first;
    for (int k = 0; k < s.count; ++k, p += s.stride) {
        // One carrier sample per frame; with twin set, both slots of the frame get the same one.
        const int64_t c = osc.next(step);
        modulate(p, c);
        if (s.twin)
            modulate(p + s.twin, c);
    }
    FOffset = osc.phase;
}

void TMMGenerator::ModulateDataFM(char* Buffer, int NumBytes)
{
    const auto pinned = FTable.read();
    Oscillator osc{pinned.table().data(), FOffset, Amplitude()};
    // Steps through the buffer in 16-bit samples; an odd last byte is left as it is.
    for (int k = 0; k + 1 < NumBytes; k += 2) {
        const int x = load16(Buffer + k);
        // The input bends the step: x = 16384 multiplies it by 1.5, and x = -32768 gives a step of
        // 0, which holds the phase.
        const double step =
            PhaseStep(SampleRate()) * (1.0 + static_cast<double>(static_cast<float>(x) / 32768.0f));
        // The input sample is replaced by the tone at the bent phase.
        store16(Buffer + k, osc.next(step));
    }
    FOffset = osc.phase;
}

void TMMGenerator::ModulateDataPM(char*, int)
{}

void TMMGenerator::Modulate(TWaveHdr* lpwh)
{
    // Only the recorded bytes are processed, not the whole buffer length.
    const int bytes = static_cast<int>(lpwh->dwBytesRecorded);
    switch (Modulation()) {
    case moAM:
        ModulateDataAM(lpwh->lpData, bytes);
        break;
    case moFM:
        ModulateDataFM(lpwh->lpData, bytes);
        break;
    case moPM:
        ModulateDataPM(lpwh->lpData, bytes);
        break;
    }
}

void TMMGenerator::BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers)
{
    if (Input()) {
        TMMDSPComponent::BufferLoad(lpwh, MoreBuffers);
        // Upstream data of nonzero length is modulated in place and passed on.
        if (lpwh->dwBufferLength != 0) {
            if (Enabled())
                Modulate(lpwh);
            // Always reports more buffers, so the generator never ends the stream.
            MoreBuffers = true;
            return;
        }
    }
    // With no Input, or an empty buffer from it, the whole buffer is generated, or filled with the
    // silence byte when disabled, and reported full.
    if (Enabled())
        GenerateData(lpwh->lpData, static_cast<int>(lpwh->dwBufferLength));
    else
        std::memset(lpwh->lpData, static_cast<uint8_t>(FSilence & 0xFF), lpwh->dwBufferLength);
    lpwh->dwBytesRecorded = lpwh->dwBufferLength;
    MoreBuffers = true;
}

void TMMGenerator::BufferReady(TWaveHdr* lpwh)
{
    // Pushed data is modulated in place before it moves on downstream.
    if (Enabled())
        Modulate(lpwh);
    TMMDSPComponent::BufferReady(lpwh);
}

#pragma once

#include "signal/MMTypes.h"
#include "signal/TMMDSPComponent.h"
#include "signal/WaveTableSlots.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <random>

// A tone generator: synthesises one period of a waveform into a table of 100000 entries
// and reads it at the phase step Frequency x 100000 / SampleRate, on demand, whenever the
// chain pulls a buffer. Without an Input it generates; behind another component it
// modulates the data that comes through.
//
// Threads: setters, Open/Close/Start and the chain notices on the owner's (UI) thread.
// BufferLoad, BufferReady, GenerateData and the modulators on the one thread that pulls
// the chain, which may be another thread than the owner's: the properties read there are
// atomics and a wave table is built aside and swapped in, so a fill never sees a half
// built table and takes no lock. Start must not run during a fill.
class TMMGenerator : public TMMDSPComponent {
public:
    static constexpr int TableSize = WaveTableSlots::Size;
    using WaveTable = WaveTableSlots::Table;

    TMMGenerator();
    ~TMMGenerator() override;

    bool Enabled() const { return FEnabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool aValue);
    int SampleRate() const { return FSampleRate.load(std::memory_order_relaxed); }
    void SetSampleRate(int aValue); // clamped to 8000..88200
    TMMBits BitLength() const { return FBits.load(std::memory_order_relaxed); }
    void SetBitLength(TMMBits aValue);
    TMMChannel Channel() const { return FChannel.load(std::memory_order_relaxed); }
    void SetChannel(TMMChannel aValue);
    TMMMode Mode() const { return FMode.load(std::memory_order_relaxed); }
    void SetMode(TMMMode aValue); // mMultiChannel is ignored
    TMMWaveForm WaveForm() const { return FWaveForm.load(std::memory_order_relaxed); }
    void SetWaveForm(TMMWaveForm aValue);
    TMMModulation Modulation() const { return FModulation.load(std::memory_order_relaxed); }
    void SetModulation(TMMModulation aValue);
    double Frequency() const { return FFrequency.load(std::memory_order_relaxed); }
    void SetFrequency(double aValue); // Hz, clamped to 0.01..100000
    // 16384 is full scale; stored as given (the caller keeps to 0..16384).
    uint16_t Amplitude() const { return FAmplitude.load(std::memory_order_relaxed); }
    void SetAmplitude(uint16_t aValue) { SetVolume(0, aValue); }
    uint16_t DryAmplitude() const { return FDryAmplitude.load(std::memory_order_relaxed); }
    void SetDryAmplitude(uint16_t aValue) { SetVolume(1, aValue); }
    void SetVolume(int index, uint16_t aValue);

    void Open();
    void Close();
    void Start();
    void Stop() {}

    void Opened() override;
    void Closed() override;
    void Started() override;

    // Adopts a valid PCM format (sample rate, bit length, mode) and hands it on; throws
    // EMMGeneratorError "Invalid WaveFormat" otherwise, changing nothing.
    void SetPWaveFormat(const TWaveFormat* aValue) override;

    void BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers) override;
    void BufferReady(TWaveHdr* lpwh) override;

    // Writes the tone into Buffer: every slot in mono, both or one slot of each frame in
    // stereo (the other keeps its bytes). A trailing partial frame is left alone.
    void GenerateData(char* Buffer, int NumBytes);
    // The same at any sample rate, SampleRate's range aside: the phase step is taken for
    // sampleRate. For a file written at a rate the device does not play.
    void GenerateDataAt(int sampleRate, char* Buffer, int NumBytes);
    void ModulateDataAM(char* Buffer, int NumBytes);
    void ModulateDataFM(char* Buffer, int NumBytes);
    void ModulateDataPM(char* Buffer, int NumBytes);

    // The generator's own format record, derived from SampleRate, BitLength and Mode.
    const TWaveFormat& WaveFormat() const { return FWaveFormat; }
    bool IsGeneratorOpen() const { return FOpen; }
    // The phase in table entries, in [0, 100000). Puller's thread.
    double Phase() const { return FOffset; }
    // An entry of the table in use. Puller's thread.
    int16_t TableEntry(int index) const { return FTable.read().table()[static_cast<size_t>(index)]; }

    // One period of a waveform at the given peak (32767 or 127).
    static void BuildTable(WaveTable& table, TMMWaveForm waveForm, int peak, std::mt19937& random);

private:
    void UpdateWaveFormat(); // derive FWaveFormat and hand it on
    void RebuildTable();
    double PhaseStep(int sampleRate) const;
    void Modulate(TWaveHdr* lpwh); // the dwBytesRecorded bytes, as Modulation selects

    std::atomic<bool> FEnabled{true};
    std::atomic<int> FSampleRate{11025};
    std::atomic<TMMBits> FBits{b8Bit};
    std::atomic<TMMChannel> FChannel{chBoth};
    std::atomic<TMMMode> FMode{mMono};
    std::atomic<TMMWaveForm> FWaveForm{wfSine};
    std::atomic<TMMModulation> FModulation{moAM};
    std::atomic<double> FFrequency{1000.0};
    std::atomic<uint16_t> FAmplitude{16384};
    std::atomic<uint16_t> FDryAmplitude{0};
    WaveTableSlots FTable;
    int16_t FSilence = 128;
    bool FOpen = false;
    double FOffset = 0.0;
    TWaveFormat FWaveFormat;
    std::mt19937 FRandom;
};

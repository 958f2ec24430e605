#pragma once

#include "controls/ControlModel.h"
#include "signal/MonitorDisplay.h"

#include <memory>
#include <vector>

enum TMMSpectrumKind : int { skDots = 0, skLines = 1, skBars = 2 };
// Gain added to every level before it is drawn: 0, 6, 12, 18 or 24 dB.
enum TMMSpectrumGain : int { sg0db = 0, sg6db = 1, sg12db = 2, sg18db = 3, sg24db = 4 };

// A spectrum display without its widget. Each slice of FFTLength samples is weighted by
// a Hann window and transformed (FFTW, single precision); a bin's level is the amplitude
// of the sine it holds relative to full scale, so a full-scale sine centred on a bin reads
// 0 dB (full scale is 128 steps either side of the centre value 128). The bins below half
// the sample rate spread evenly (linear frequency) over Columns columns; column c holds
// the bins [c*B/Columns, (c+1)*B/Columns) with B = FFTLength/2, and shows the highest of
// them.
//
// On the screen a level is raised by the Gain and drawn against a scale whose top is 0 dB
// and which spans Range() = 100 dB x 100 / VerticalScale (VerticalScale is a magnification
// in percent of a 100 dB scale): with sg6db and 200 the screen spans 50 dB, from -6 dBFS at
// the top (louder columns stand at the top) to -56 dBFS at the bottom, above the noise of
// 8-bit samples (about -75 dBFS in a column). A column's Height is its level above the
// bottom in tenths of a decibel, round(10 x (level + gain + Range())), limited to
// 0..10 x Range(); silence (every sample 128) gives 0 everywhere: the floor.
//
// Defaults are the monitor's: lines in lime on black, a green grid, 2048 points, sg6db,
// vertical scale 200, no peak hold, 88200 samples per second, 224 columns. changed() is
// emitted for every spectrum whose heights differ from those shown and every reset. UI thread only (the FFTW
// planner is not thread-safe; every spectrum is made and fed on the UI thread).
class TMMSpectrum : public ControlModel, public TMMDisplay {
    Q_OBJECT
public:
    explicit TMMSpectrum(QString name = {}, QObject* parent = nullptr);
    ~TMMSpectrum() override;

    // A power of two, 64..16384; anything else is ignored. Blanks the display.
    int FFTLength() const { return m_fftLength; }
    void SetFFTLength(int length);
    // At least 1. Blanks the display.
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    TMMSpectrumGain Gain() const { return m_gain; }
    void SetGain(TMMSpectrumGain gain);
    double GainDb() const { return 6.0 * static_cast<int>(m_gain); }
    // Magnification of a 100 dB scale, in percent: 10..1000.
    int VerticalScale() const { return m_verticalScale; }
    void SetVerticalScale(int scale);
    // The decibels the screen spans.
    double Range() const { return 100.0 * 100.0 / m_verticalScale; }

    int SliceLength() const override { return m_fftLength; }
    void RefreshPCMData(const uint8_t* samples) override;
    void ResetData() override;
    void SetSampleRate(int rate) override { m_sampleRate = rate; }
    int SampleRate() const { return m_sampleRate; }

    // Per column: its level in dB relative to full scale (no gain; minus infinity for
    // nothing), and its height above the bottom of the screen in tenths of a decibel.
    // Both empty while blank.
    const std::vector<double>& Levels() const { return m_levels; }
    const std::vector<int>& Heights() const { return m_heights; }
    bool Blank() const { return m_heights.empty(); }
    // The column that holds a bin.
    int ColumnOfBin(int bin) const;

    TMMSpectrumKind Kind = skLines;
    int PeakDelay = 0;
    int Channel = 1;                                 // chLeft; the monitor's data is mono
    Colour ForegroundColor = Colour::rgb(0, 255, 0); // lime
    Colour BackgroundColor = Colour::rgb(0, 0, 0);
    Colour GridColor = Colour::rgb(0, 128, 0); // green
    bool DrawGrid = true;

private:
    struct Transform;
    void heightsFromLevels();

    int m_fftLength = 2048;
    int m_columns = 224;
    TMMSpectrumGain m_gain = sg6db;
    int m_verticalScale = 200;
    int m_sampleRate = 88200;
    std::unique_ptr<Transform> m_transform;
    std::vector<double> m_levels;
    std::vector<int> m_heights;
};

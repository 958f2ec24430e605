#pragma once

#include "controls/ControlModel.h"
#include "signal/MonitorDisplay.h"

#include <vector>

enum TMMOscopeKind : int { okDots = 0, okLines = 1, okConLines = 2 };

// An oscilloscope without its widget: the trace of the last slice it was given, one
// sample per point, and how it is drawn. The trace is empty while the display is blank.
// Defaults are the monitor's: connected lines in lime on black, a green grid with its
// mid line, no info text, 88200 samples per second, 224 points (one per pixel column of
// the screen). changed() is emitted for every trace that differs from the one shown and
// every reset. UI thread only.
class TMMOscope : public ControlModel, public TMMDisplay {
    Q_OBJECT
public:
    explicit TMMOscope(QString name = {}, QObject* parent = nullptr);

    // The slice length; below 2 is taken as 2. Blanks the display.
    int Points() const { return m_points; }
    void SetPoints(int points);

    int SliceLength() const override { return m_points; }
    void RefreshPCMData(const uint8_t* samples) override;
    void ResetData() override;
    void SetSampleRate(int rate) override { m_sampleRate = rate; }
    int SampleRate() const { return m_sampleRate; }

    // The samples shown (0..255, 128 the centre line); empty when blank.
    const std::vector<uint8_t>& Trace() const { return m_trace; }
    bool Blank() const { return m_trace.empty(); }

    TMMOscopeKind Kind = okConLines;
    Colour ForegroundColor = Colour::rgb(0, 255, 0); // lime
    Colour BackgroundColor = Colour::rgb(0, 0, 0);
    Colour GridColor = Colour::rgb(0, 128, 0); // green
    bool DrawGrid = true;
    bool DrawMidLine = true;
    bool ShowInfo = false;

private:
    int m_points = 224;
    int m_sampleRate = 88200;
    std::vector<uint8_t> m_trace;
};

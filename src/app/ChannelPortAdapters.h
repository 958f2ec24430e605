#pragma once

#include "channel/ChannelPorts.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMHiTimer.h"

#include <algorithm>
#include <cstdint>

// The channel engine's ports over the signal components. Each call is passed on at once,
// on the caller's thread (the UI thread).

// A tone generator as the channel drives it: frequency in Hz, amplitude 0..16000, sine or
// square. The generator's setters do not throw.
class GeneratorPort : public ChannelGenerator {
public:
    explicit GeneratorPort(TMMGenerator& generator) : m_generator(generator) {}

    void setFrequency(double hz) override { m_generator.SetFrequency(hz); }
    void setAmplitude(int amplitude) override
    {
        m_generator.SetAmplitude(static_cast<uint16_t>(std::clamp(amplitude, 0, 16384)));
    }
    void setWaveForm(Waveform wave) override
    {
        m_generator.SetWaveForm(wave == Waveform::Sine ? wfSine : wfSquare);
    }

private:
    TMMGenerator& m_generator;
};

// A component with Start and Stop (the audio output stream, the monitor trigger); its own
// errors pass through to the handler that called.
template <typename Component> class StreamPort : public ChannelStream {
public:
    explicit StreamPort(Component& component) : m_component(component) {}

    void start() override { m_component.Start(); }
    void stop() override { m_component.Stop(); }

private:
    Component& m_component;
};

// The tick timer's period, set by the tick itself.
class TimerPort : public ChannelTimer {
public:
    explicit TimerPort(TMMHiTimer& timer) : m_timer(timer) {}

    void setInterval(int milliseconds) override { m_timer.SetInterval(milliseconds); }

private:
    TMMHiTimer& m_timer;
};

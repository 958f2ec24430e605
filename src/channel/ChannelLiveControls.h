#pragma once

#include "channel/ChannelControls.h"

#include <QObject>

#include <functional>

class ChannelGenerator;

// The live signal controls of one channel: the change handlers of the output registers
// and of the Wave and Mod switches (the only place where the channel engine sets the
// frequency, amplitude and waveform of its generators), the spins' digit clicks, the
// Set and Zero buttons that write the live values into the queue, and the default queue.
//
// The register and switch handlers run by themselves on every real change of their
// control; the others are called by the form (through its dispatcher) and by the
// channel. UI thread only. The generators' setters must not throw: they run inside the
// controls' change notifications.
class ChannelLiveControls : public QObject {
public:
    // burstZeroed runs after the burst's Zero has done its own work.
    ChannelLiveControls(ChannelControls& controls, ChannelGenerator& generator,
                        ChannelGenerator& monitorGenerator, std::function<void()> burstZeroed,
                        QObject* parent = nullptr);

    void FreqSlideChange();  // FreqSlide1Change: frequency of both generators and Freqd1
    void VolSlideChange();   // VolSlide1Change: amplitude of both generators
    void WaveSwitchChange(); // MMSwitch1Change: waveform of both generators, MMLED5
    void ModSwitchChange();  // MMSwitch3Change: the hidden Mod LED only

    void SpinClick(LiveValue which); // Swing1Click ...: + 10 (swing) or + 100
    void SetClick(LiveValue which);  // Bsw1Click ...: the spin's value into every queued row
    void WaveSetClick();             // Bwav1Click: the Wave switch into every row's Sine box
    void ZeroClick(LiveValue which); // Zsw1Click ...: spin and column to 0

    // While held, the handlers above update the displays but leave the generators alone;
    // releasing sets the generators from the registers and the Wave switch again.
    void holdGenerators(bool held);

    void ApoSetClick(); // Default1Click / Button24Click
    void LdDefaults();  // LdDefaults1 / LdDefaults2: the six default steps

private:
    void writeColumn(int column, const QString& text);

    ChannelControls& m_c;
    ChannelGenerator& m_generator;
    ChannelGenerator& m_monitorGenerator;
    std::function<void()> m_burstZeroed;
    bool m_held = false;
};

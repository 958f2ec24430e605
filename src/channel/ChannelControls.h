#pragma once

#include "controls/ButtonModel.h"
#include "controls/EditModel.h"
#include "controls/GridModel.h"
#include "controls/LedLabelModel.h"
#include "controls/LedModel.h"
#include "controls/LedSpinModel.h"
#include "controls/SliderModel.h"
#include "controls/SwitchModel.h"
#include "signal/TMMOscope.h"
#include "signal/TMMSpectrum.h"

#include <array>

// The five live values of a channel, the columns 4 to 8 of its steps.
enum class LiveValue { Swing, Rate, Burst, Beat, Radio };
inline constexpr std::array<LiveValue, 5> allLiveValues{LiveValue::Swing, LiveValue::Rate, LiveValue::Burst,
                                                        LiveValue::Beat, LiveValue::Radio};

// The status a channel shows in its two status LEDs.
enum class ChannelStatus { Busy, Run, Beat, Pause, Stop, Loaded };

// Colours of the channel's indicators.
namespace ChannelColours {
inline constexpr Colour lit = Colour::rgb(170, 255, 170);   // sweep on, "Sine"
inline constexpr Colour unlit = Colour::rgb(255, 111, 111); // sweep off, "SQ", Mod "Off"
inline constexpr Colour modOn = Colour::rgb(128, 255, 128);
inline constexpr Colour setNonZero = Colour::rgb(0, 255, 0); // a Set button: value written / sine
inline constexpr Colour setZero = Colour::rgb(255, 0, 0);    // zero written / square
Colour status(ChannelStatus status);
} // namespace ChannelColours

// A spin with its "Set" and "Zero" buttons.
struct LiveControl {
    LiveControl(const QString& spinName, const QString& caption, int maximum, const QString& setName,
                const QString& zeroName, int column, int clickStep);

    LedSpinModel spin;
    ButtonModel set;
    ButtonModel zero;
    const int column;    // the step column it stands for
    const int clickStep; // added by a click on the digits
};

// The controls of one channel on the Control page, plus its hidden queue and output
// registers. The form owns one set per channel. Members are named by role; each model's
// object name is the control's name ("Grid1", "Button3", ... for channel 1, "Grid2",
// "Button4", ... for channel 2). UI thread only.
class ChannelControls {
public:
    explicit ChannelControls(int channel);
    ChannelControls(const ChannelControls&) = delete;
    ChannelControls& operator=(const ChannelControls&) = delete;

    const int channel; // 1 or 2

    GridModel queue;               // Grid1: the hidden queue of steps
    SliderModel frequencyRegister; // FreqSlide1: output frequency, 0.01 Hz, 1..2200000
    SliderModel levelRegister;     // VolSlide1: output level 0..16000

    LedLabelModel frequency;  // Freqd1 "Frequency:"
    LedLabelModel stepTime;   // FreqTime1 "Freq Time:"
    LedLabelModel queueTime;  // TimeLeft1 "Time Left:"
    LedLabelModel stepCount;  // NoFreq1 "Frequencies:"
    LedLabelModel stepNumber; // FreqNo1 "Freq No:"
    LedModel status;          // MMLED3 (channel 2: MMLED4)
    LedModel programsStatus;  // MMLED3a on the Programs page (channel 2: MMLED4a)
    LedModel sweepLed;        // SwLed1 "Sweep"
    SwitchModel waveSwitch;   // MMSwitch1 "Wave": 0 sine, 1 square (channel 2: MMSwitch2)
    LedModel waveLed;         // MMLED5 (channel 2: MMLED6)
    SwitchModel modSwitch;    // MMSwitch3, hidden "Mod": 0 on, 1 off (channel 2: MMSwitch4)
    LedModel modLed;          // MMLED1, hidden (channel 2: MMLED2)

    LiveControl swing;   // Swing1 with Bsw1, Zsw1
    LiveControl rate;    // Rate1 with Brate1, Zrate1
    LiveControl burst;   // Burst1 with Bbrst1, Zbrst1
    LiveControl beat;    // Beat1 with Bbeat1, Zbeat1
    LiveControl radio;   // Radio1 with Brad1, Zrad1
    ButtonModel waveSet; // Bwav1

    ButtonModel start;      // Button3 (channel 2: Button4)
    ButtonModel stop;       // Button5 (Button6)
    ButtonModel pause;      // Button8 (Button9)
    ButtonModel skip;       // Button10 (Button11)
    ButtonModel clearFreq;  // Button12, hidden (Button23)
    ButtonModel apoSet;     // Default1 (Button24)
    EditModel estimatedEnd; // Edit5a "Estimated End:" (Edit5b)

    TMMOscope oscope;     // MMOscope1 (MMOscope2), fed by the monitor chain
    TMMSpectrum spectrum; // MMSpectrum1 (MMSpectrum2)

    LiveControl& live(LiveValue which);
    const LiveControl& live(LiveValue which) const;

    // Caption and colour into both status LEDs.
    void showStatus(ChannelStatus status);
};

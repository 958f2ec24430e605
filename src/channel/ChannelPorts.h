#pragma once

#include <QDateTime>

#include <functional>

class ButtonModel;

// What a channel drives and reads outside itself. The form passes adapters over the
// tone generators, the audio output stream, the monitor trigger, the tick timer and the
// system clock; tests and the export tool pass their own. All calls come from the UI
// thread; an implementation may throw its own exception class, which ends the handler
// that called it.

enum class Waveform { Sine, Square };

// A tone generator of the channel (the audio one or the monitor one).
class ChannelGenerator {
public:
    virtual ~ChannelGenerator() = default;
    virtual void setFrequency(double hz) = 0;
    virtual void setAmplitude(int amplitude) = 0; // 0..16000
    virtual void setWaveForm(Waveform wave) = 0;
};

// Something the channel starts and stops: its audio output stream, its monitor trigger.
// Starting a started one and stopping a stopped one are harmless.
class ChannelStream {
public:
    virtual ~ChannelStream() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// The channel's tick timer. The tick sets its period (100 or 1000 ms) from inside the
// tick; a new period restarts it, the same period leaves it alone.
class ChannelTimer {
public:
    virtual ~ChannelTimer() = default;
    virtual void setInterval(int milliseconds) = 0;
};

// Local date and time, for the estimated end.
class ChannelClock {
public:
    virtual ~ChannelClock() = default;
    virtual QDateTime now() const = 0;
};

// The devices of one channel.
struct ChannelDevices {
    ChannelGenerator& generator;        // MMGenerator1 / MMGenerator2
    ChannelGenerator& monitorGenerator; // MMGenerator1d / MMGenerator2d
    ChannelStream& output;              // WaveOut1 / WaveOut2
    ChannelStream& monitor;             // MMTrigger1 / MMTrigger2
    ChannelTimer& timer;                // Timer1 / Timer2
    ChannelClock& clock;
};

// Controls of other pages that the channel reads or switches. An empty function reads
// as 0 or does nothing.
struct ChannelLinks {
    ButtonModel& imprint;                 // "Imprint": Button44 / Button45
    ButtonModel& loadSelected;            // "Load Selected": Button19 / Button20
    std::function<int()> selectionRows;   // row count of the selection list NextGrid1
    std::function<int()> imprintCounter;  // ImprintCounter1 / ImprintCounter2
    std::function<void()> stopImprinting; // switches the imprinting step timer off
};

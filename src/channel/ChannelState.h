#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// The phases of a channel, as its tick knows them. The tick runs one handler per phase;
// what the buttons ask for waits in ChannelRequests until the tick takes it up.
enum class ChannelPhase : std::uint8_t {
    Idle,         // nothing playing: ramps the output down and off, readies a new queue
    StepLoaded,   // a step was just loaded: the next tick starts the sound
    RampUp,       // the output frequency ramps to CurFreq; no time is counted
    Running,      // playing the step, counting its time
    StepEnding,   // the step's time is over: the output ramps down
    Paused,       // ramps down, then holds the step's time until Pause resumes
    BetweenSteps, // asks for the next step, or for a stop when the queue is empty
    Stopping,     // the tick that carries out a stop request
};

// Requests waiting for the channel's next tick.
struct ChannelRequests {
    // Load the next step: set by Start (on an idle channel) and by the end of a step while
    // rows remain; kept until a load succeeds or finds the queue empty. Only ever pending
    // while the phase is Idle.
    bool start = false;
    // Stop: the next tick empties the queue and goes idle, whatever the phase.
    bool stop = false;
    // Pause: the running tick turns it into Paused. Pressed while a step ends, Pause makes
    // that ramp the pause at once; idle or between steps it waits unused.
    bool pause = false;

    bool any() const { return start || stop || pause; }
};

// The run-time variables of one channel; all zero at program start. Each channel owns
// one set and writes only its own; a beat partner is driven through calls on it.
// UI thread only.
struct ChannelState {
    double CurFreq = 0;     // Hz: the frequency the output should have now
    double BaseFreq = 0;    // Hz: centre of the step (moved by the sweep)
    int FreqMinutes = 0;    // whole minutes of the step left after the running minute
    int SecsLeft = 0;       // seconds 59..0 of the running minute
    int StartSecs = 0;      // seconds the first running minute of a step starts with
    int TenthCount = 0;     // running ticks since the last whole second, 0..9
    int TotalMinutes = 0;   // minutes left of the whole queue
    double StopFreq = 0;    // Hz: sweep end, 0 without sweep
    double StepFreq = 0;    // Hz: sweep increment, 0 without sweep
    int SweepTicks = 0;     // ticks between two sweep increments
    int SweepCount = 0;     // ticks since the last sweep increment
    bool SweepUp = false;   // the sweep goes upwards
    bool SweepOn = false;   // the step sweeps
    int SwingTime = 0;      // ms since the last swing step
    int SwingPos = 0;       // 0..10
    bool SwingDown = false; // SwingPos is counting down
    bool SwingNeg = false;  // the swing offset lies below BaseFreq
    double SwingOffset = 0; // Hz
    int BurstTime = 0;      // ms since the last burst toggle
    bool BurstOff = false;  // the burst has the output silenced
    int RadioTicks = 0;     // running ticks counted against the radionics time
    int FreqCount = 0;      // number of the step being played, 1..999
    ChannelPhase Phase = ChannelPhase::Idle;
    ChannelRequests Requests;
    bool BeatLink = false; // this channel drives the other as its beat partner
};

// The phase and its requests as the one byte of the documented phase table: the requests
// are the low bits (stop 1, pause 2, start 4) over the phase's value (idle 0, step loaded
// 20, running 60, between steps 108, step ending 124, paused 126, ramp up 188, stopping
// 255). For comparing with those numbers; the engine itself never reads them.
constexpr int phaseNumber(const ChannelState& s)
{
    // By the order of ChannelPhase.
    constexpr int values[] = {0, 20, 188, 60, 124, 126, 108, 255};
    static_assert(std::size(values) == static_cast<std::size_t>(ChannelPhase::Stopping) + 1);
    return values[static_cast<std::size_t>(s.Phase)] | (s.Requests.stop ? 1 : 0) |
           (s.Requests.pause ? 2 : 0) | (s.Requests.start ? 4 : 0);
}

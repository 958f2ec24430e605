#pragma once

#include <cstdint>

// The phase byte of a channel. The two low bits are requests set by the buttons (Stop,
// Pause); the other bits are the phase proper. Transitions set or clear bits, so the
// values below are exactly the ones that occur; the tick dispatches on rows of four
// values (value & ~3), so a pending pause request does not change the row.
namespace ChannelPhase {
constexpr std::uint8_t psIdle = 0;
constexpr std::uint8_t psStopRequest = 1;  // request bit, set by Stop
constexpr std::uint8_t psPauseRequest = 2; // request bit, set by Pause
constexpr std::uint8_t psStartRequested = 4;
constexpr std::uint8_t psStepLoaded = 20;
constexpr std::uint8_t psRunning = 60;
constexpr std::uint8_t psBetweenSteps = 108;
constexpr std::uint8_t psStepEnding = 124;
constexpr std::uint8_t psPaused = 126;
constexpr std::uint8_t psRampUp = 188;
constexpr std::uint8_t psStopping = 255;

// Bits a transition sets or clears.
constexpr std::uint8_t loadedBit = 16;     // start requested -> step loaded
constexpr std::uint8_t rampUpBits = 168;   // step loaded -> ramp up
constexpr std::uint8_t rampDoneMask = 127; // ramp up -> running
constexpr std::uint8_t timeUpBit = 64;     // running -> step ending
constexpr std::uint8_t stepDoneMask = 239; // step ending -> between steps
constexpr std::uint8_t activeBit = 4;      // set in every phase but idle
} // namespace ChannelPhase

// The run-time variables of one channel; all zero at program start. Each channel owns
// one set; the beat link copies values from one set into the other. UI thread only.
struct ChannelState {
    double CurFreq = 0;   // Hz: the frequency the output should have now
    double BaseFreq = 0;  // Hz: centre of the step (moved by the sweep)
    int FreqMinutes = 0;  // whole minutes of the step left after the running minute
    int SecsLeft = 0;     // seconds 59..0 of the running minute
    int StartSecs = 0;    // seconds the first running minute of a step starts with
    int TenthCount = 0;   // running ticks since the last whole second, 0..9
    int TotalMinutes = 0; // minutes left of the whole queue
    double StopFreq = 0;  // Hz: sweep end, 0 without sweep
    double StepFreq = 0;  // Hz: sweep increment, 0 without sweep
    int SweepTicks = 0;   // ticks between two sweep increments
    int SweepCount = 0;   // ticks since the last sweep increment
    std::uint8_t SweepUp = 0;
    std::uint8_t SweepOn = 0;
    int SwingTime = 0; // ms since the last swing step
    int SwingPos = 0;  // 0..10
    std::uint8_t SwingDown = 0;
    std::uint8_t SwingNeg = 0;
    double SwingOffset = 0; // Hz
    int BurstTime = 0;      // ms since the last burst toggle
    std::uint8_t BurstOff = 0;
    int RadioTicks = 0; // running ticks counted against the radionics time
    int FreqCount = 0;  // number of the step being played, 1..999
    std::uint8_t Phase = ChannelPhase::psIdle;
    std::uint8_t BeatLink = 0; // 1: this channel drives the other as its beat partner
};

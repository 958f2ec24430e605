#pragma once

// The step tables of the output frequency ramps, on register values in 0.01 Hz. Each
// function returns the register value after one step from p; the register clamps what
// it is given to 1..2200000. Pure functions; any thread.
namespace FrequencyRamp {

constexpr int registerMin = 1;       // 0.01 Hz
constexpr int registerMax = 2200000; // 22000 Hz

// The register value of a frequency: the integer part of hz * 100, bounded to the
// register's range so that every target can be reached.
int target(double hz);

// One step up from p towards t (p < t); the step grows with the distance and with p.
int up(int p, int t);

// One step down from p towards t (p > t). smallStep is the step used 500 to 1000 below:
// 100 on channel 1, 250 on channel 2.
int down(int p, int t, int smallStep);
int smallDownStep(int channel);

// One step of the ramp to 0.01 Hz from p; 0 at the bottom (p <= 100).
int toBottom(int p);

} // namespace FrequencyRamp

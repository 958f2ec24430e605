/*
 * Step tables for ramping a frequency register in 0.01 Hz units: target() turns Hz into a bounded
 * register value, and up(), down() and toBottom() each return the next value, so a caller repeats
 * them until the target is reached.
 */
#include "channel/FrequencyRamp.h"

#include <algorithm>
#include <cmath>

namespace FrequencyRamp {

int target(double hz)
{
    const double t = std::trunc(hz * 100.0);
    // The negated comparison sends NaN as well as values below 1 to registerMin; for example,
    // 0.004 Hz truncates to 0 and becomes 1.
    if (!(t >= registerMin)) // also NaN
        return registerMin;
    return static_cast<int>(std::min(t, static_cast<double>(registerMax)));
}

int up(int p, int t)
{
    const int d = t - p;
    if (p < 500 && d > 500)
        return p + 50;
    if (p < 1000 && d > 1000)
        return p + 250;
    if (p < 10000 && d > 1000)
        return p + 500;
    if (p < 50000 && d > 10000)
        return p + 2500;
    if (p < registerMax && d > 50000)
        return p + 25000;
    // When no table row fits, the ramp jumps straight to t: p = 400 and t = 800 give d = 400, so
    // the result is 800.
    return t;
}

int down(int p, int t, int smallStep)
{
    const int d = p - t;
    if (d > 50000)
        return p - 25000;
    if (d > 10000)
        return p - 2500;
    if (d > 1000)
        return p - 500;
    if (d > 500)
        return p - smallStep;
    if (d > 100)
        return p - 50;
    return t;
}

int smallDownStep(int channel)
{
    return channel == 2 ? 250 : 100;
}

int toBottom(int p)
{
    if (p > 50000)
        return p - 50000;
    if (p > 10000)
        return p - 5000;
    if (p > 1000)
        return p - 1000;
    if (p > 500)
        return p - 500;
    if (p > 100)
        return p - 100;
    // At or below 100 this ramp ends at 0, not at registerMin.
    return 0;
}

} // namespace FrequencyRamp

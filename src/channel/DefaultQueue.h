#pragma once

class GridModel;

// The default queue of a channel: six sine steps of three minutes at 396, 417, 528, 639,
// 741 and 852 Hz, with no sweep, swing, burst, beat or radionics. UI thread (it writes a
// grid of the form).
namespace DefaultQueue {

// Empties the queue and fills it with the six default steps.
void fill(GridModel& queue);

} // namespace DefaultQueue

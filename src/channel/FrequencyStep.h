#pragma once

#include "controls/GridModel.h"

#include <vector>

// The eleven columns of a frequency step, the row layout of the channel queues, the
// library's step files and the program step buffer. Pure data; any thread.
namespace FrequencyStep {

enum Column : int {
    Frequency = 0, // Hz, decimal
    Time = 1,      // minutes
    StopFrq = 2,   // Hz, sweep end
    StepFrq = 3,   // Hz, sweep increment
    Swing = 4,     // tenths of a percent
    SwRate = 5,    // ms
    Burst = 6,     // ms
    Beat = 7,      // Hz
    Radio = 8,     // hours
    Mod = 9,       // check box
    Sine = 10,     // check box: sine, else square
    ColumnCount = 11
};

// Column headers as the channel queues name them; channel is 1 or 2 (the Beat column
// names the other channel).
std::vector<GridColumn> channelColumns(int channel);

// Column headers of the step files, the step buffer and the selection's step lists.
std::vector<GridColumn> listColumns();

} // namespace FrequencyStep

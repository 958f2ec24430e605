#include "channel/StepRow.h"

#include "channel/FrequencyStep.h"
#include "controls/FileError.h"
#include "controls/GridModel.h"
#include "controls/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Longest step time kept exactly; the step display caps anything longer at 6000 minutes.
constexpr double maxMinutes = 1e7;

// A cell of columns 2 to 8: empty reads as 0, any other text must be a number.
template <typename Parse> auto optionalCell(const GridModel& grid, int col, int row, Parse parse)
{
    const QString text = grid.cell(col, row);
    return text.isEmpty() ? decltype(parse(text)){} : parse(text);
}

StepValues readOrThrow(const GridModel& grid, int row)
{
    using namespace FrequencyStep;
    StepValues step;
    step.frequency = Numbers::toDoubleOrThrow(grid.cell(Frequency, row));
    step.seconds = StepRow::seconds(Numbers::toDoubleOrThrow(grid.cell(Time, row)));

    const double stop = optionalCell(grid, StopFrq, row, Numbers::toDoubleOrThrow);
    const double increment = optionalCell(grid, StepFrq, row, Numbers::toDoubleOrThrow);
    // A stop frequency equal to the start gives the sweep no span: the step plays without.
    if (stop > 0 && increment > 0 && stop != step.frequency) {
        step.sweep = true;
        step.stopFreq = stop;
        step.stepFreq = increment;
    }

    const int swing = optionalCell(grid, Swing, row, Numbers::toIntOrThrow);
    const int rate = optionalCell(grid, SwRate, row, Numbers::toIntOrThrow);
    const int burst = optionalCell(grid, Burst, row, Numbers::toIntOrThrow);
    const int beat = optionalCell(grid, Beat, row, Numbers::toIntOrThrow);
    const int radio = optionalCell(grid, Radio, row, Numbers::toIntOrThrow);
    if (swing > 0 && rate > 0) {
        step.swing = swing;
        step.rate = rate;
    }
    step.burst = burst >= 1 ? burst : 0;
    step.beat = beat >= 1 ? beat : 0;
    step.radio = radio >= 1 && radio < 999 ? radio : 0;

    step.mod = grid.checked(Mod, row);
    step.sine = grid.checked(Sine, row);
    return step;
}

} // namespace

namespace StepRow {

int seconds(double minutes)
{
    return static_cast<int>(std::lround(std::clamp(minutes, 0.0, maxMinutes) * 60.0));
}

std::optional<StepValues> read(const GridModel& grid, int row, QString* error)
{
    try {
        return readOrThrow(grid, row);
    } catch (const EConvertError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
}

} // namespace StepRow

#include "channel/StepRow.h"

#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Longest step time kept exactly; the step display caps anything longer at 6000 minutes.
constexpr double maxMinutes = 1e7;

// Cells of a row by column: a queue row of a grid, or the texts of a step.
struct GridCells {
    const GridModel& grid;
    int row;
    QString operator()(int col) const { return grid.cell(col, row); }
};
struct ListCells {
    const QStringList& cells;
    QString operator()(int col) const { return cells.value(col); }
};

// A cell of columns 2 to 8: empty reads as 0, any other text must be a number.
template <typename Cells, typename Parse> auto optionalCell(const Cells& cells, int col, Parse parse)
{
    const QString text = cells(col);
    return text.isEmpty() ? decltype(parse(text)){} : parse(text);
}

template <typename Cells> StepValues readOrThrow(const Cells& cells)
{
    using namespace FrequencyStep;
    StepValues step;
    step.frequency = Numbers::toDoubleOrThrow(cells(Frequency));
    step.seconds = StepRow::seconds(Numbers::toDoubleOrThrow(cells(Time)));

    const double stop = optionalCell(cells, StopFrq, Numbers::toDoubleOrThrow);
    const double increment = optionalCell(cells, StepFrq, Numbers::toDoubleOrThrow);
    // A stop frequency equal to the start gives the sweep no span: the step plays without.
    if (stop > 0 && increment > 0 && stop != step.frequency) {
        step.sweep = true;
        step.stopFreq = stop;
        step.stepFreq = increment;
    }

    const int swing = optionalCell(cells, Swing, Numbers::toIntOrThrow);
    const int rate = optionalCell(cells, SwRate, Numbers::toIntOrThrow);
    const int burst = optionalCell(cells, Burst, Numbers::toIntOrThrow);
    const int beat = optionalCell(cells, Beat, Numbers::toIntOrThrow);
    const int radio = optionalCell(cells, Radio, Numbers::toIntOrThrow);
    if (swing > 0 && rate > 0) {
        step.swing = swing;
        step.rate = rate;
    }
    step.burst = burst >= 1 ? burst : 0;
    step.beat = beat >= 1 ? beat : 0;
    step.radio = radio >= 1 && radio < 999 ? radio : 0;

    step.mod = GridModel::isCheckedText(cells(Mod));
    step.sine = GridModel::isCheckedText(cells(Sine));
    return step;
}

template <typename Cells> std::optional<StepValues> readOrNothing(const Cells& cells, QString* error)
{
    try {
        return readOrThrow(cells);
    } catch (const EConvertError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
}

} // namespace

namespace StepRow {

int seconds(double minutes)
{
    return static_cast<int>(std::lround(std::clamp(minutes, 0.0, maxMinutes) * 60.0));
}

std::optional<StepValues> read(const GridModel& grid, int row, QString* error)
{
    return readOrNothing(GridCells{grid, row}, error);
}

std::optional<StepValues> read(const QStringList& cells, QString* error)
{
    return readOrNothing(ListCells{cells}, error);
}

} // namespace StepRow

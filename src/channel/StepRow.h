#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class GridModel;

// One queue row read for play, with the engine's reading rules applied.
struct StepValues {
    double frequency = 0; // Hz, column 0
    int seconds = 0;      // step time in whole seconds (column 1 in minutes, rounded), >= 0
    bool sweep = false;   // stop and step frequency both > 0 and the stop differs from the start
    double stopFreq = 0;  // Hz, 0 without sweep
    double stepFreq = 0;  // Hz, 0 without sweep
    int swing = 0;        // 0 unless swing and rate are both > 0
    int rate = 0;
    int burst = 0; // 0 when < 1
    int beat = 0;  // 0 when < 1
    int radio = 0; // 0 when < 1 or >= 999
    bool mod = false;
    bool sine = false;
};

// Reading the columns of a frequency step. Pure functions; any thread.
namespace StepRow {

// The row's values. A Frequency or Time cell that is empty or not a number, a StopFrq or
// StepFrq cell that is not a number, or a cell of columns 4 to 8 that is neither empty nor
// an integer makes the row unplayable: nothing is returned and *error holds the
// conversion error's text. Time is decimal minutes ("2.5").
std::optional<StepValues> read(const GridModel& grid, int row, QString* error);
// The same for the eleven texts of a step (check boxes as "True"/"False"); missing texts
// count as empty.
std::optional<StepValues> read(const QStringList& cells, QString* error);

// Decimal minutes as whole seconds, rounded to the nearest; negative times count as 0.
int seconds(double minutes);

} // namespace StepRow

/*
 * Rebuilds a channel queue grid with six fixed default steps, doing the clear and all row writes
 * inside one beginUpdate/endUpdate pair.
 */
#include "channel/DefaultQueue.h"

#include "channel/FrequencyStep.h"

namespace DefaultQueue {

void fill(GridModel& queue)
{
    static const char* const frequencies[] = {"396", "417", "528", "639", "741", "852"};
    queue.beginUpdate();
    queue.clearRows();
    for (const char* f : frequencies) {
        const int row = queue.addRow();
        queue.setCell(FrequencyStep::Frequency, row, QString::fromLatin1(f));
        queue.setCell(FrequencyStep::Time, row, QStringLiteral("3"));
        // StopFrq through Radio are consecutive in the column enum (2 to 8), so this loop writes
        // "0" to all seven sweep, swing, burst, beat and radionics cells.
        for (int c = FrequencyStep::StopFrq; c <= FrequencyStep::Radio; ++c)
            queue.setCell(c, row, QStringLiteral("0"));
        queue.setChecked(FrequencyStep::Mod, row, false);
        queue.setChecked(FrequencyStep::Sine, row, true);
    }
    queue.endUpdate();
}

} // namespace DefaultQueue

/*
 * Turns a Selection into rows of a channel's queue. checkedRows builds one row per step in the
 * order entries were added and rejects the first step the channel could not play. load then
 * optionally drops duplicate frequencies and sorts by frequency, marks the channel loaded,
 * replaces the queue's rows and sets the live controls. All checks run before anything on the
 * channel changes, so a failing step leaves it as it was.
 */
#include "library/ChannelLoader.h"

#include "channel/Channel.h"
#include "channel/ChannelControls.h"
#include "channel/FrequencyStep.h"
#include "channel/StepRow.h"
#include "controls/ButtonModel.h"
#include "controls/GridModel.h"
#include "library/GridUpdate.h"
#include "library/Selection.h"
#include "library/SelectionError.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

// The frequency is kept beside the cells so that sorting need not parse them again.
struct Row {
    QStringList cells;
    double frequency = 0;
};

// The steps as queue rows, each checked as the channel reads it.
std::vector<Row> checkedRows(const Selection& selection)
{
    std::vector<Row> rows;
    int entryNumber = 0;
    for (const SelectionEntry* entry : selection.entriesInAddOrder()) {
        ++entryNumber;
        int stepNumber = 0;
        for (const QStringList& step : entry->steps) {
            ++stepNumber;
            Row row;
            row.cells.reserve(FrequencyStep::ColumnCount);
            // Empty value cells become "0", and the Mod and Sine cells are rewritten as the grid's
            // own check text whatever form they had.
            for (int c = 0; c < FrequencyStep::Mod; ++c) {
                const QString text = step.value(c);
                row.cells.append(text.isEmpty() ? QStringLiteral("0") : text);
            }
            row.cells.append(GridModel::checkText(GridModel::isCheckedText(step.value(FrequencyStep::Mod))));
            row.cells.append(GridModel::checkText(GridModel::isCheckedText(step.value(FrequencyStep::Sine))));
            QString why;
            const std::optional<StepValues> values = StepRow::read(row.cells, &why);
            // Entry and step numbers count from 1, matching what the user sees.
            if (!values)
                throw ESelectionError(QStringLiteral("Entry %1 \"%2\" (%3), step %4 cannot be played: %5")
                                          .arg(entryNumber)
                                          .arg(entry->number, entry->name)
                                          .arg(stepNumber)
                                          .arg(why)
                                          .toStdString());
            row.frequency = values->frequency;
            rows.push_back(std::move(row));
        }
    }
    // An empty result throws, so every later caller of checkedRows gets at least one row.
    if (rows.empty())
        throw ESelectionError("The selection holds no frequencies to load");
    return rows;
}

void setLive(ChannelControls& c, const QStringList& first)
{
    for (const LiveValue v : allLiveValues) {
        LiveControl& live = c.live(v);
        // A cell that is not a whole number sets 0; the Set colour then follows the spin's value
        // as clamped, not the cell.
        live.spin.setValue(Numbers::toInt(first[live.column]).value_or(0)); // the spin clamps
        live.set.setColour(live.spin.value() <= 0 ? ChannelColours::setZero : ChannelColours::setNonZero);
    }
    const bool sine = GridModel::isCheckedText(first[FrequencyStep::Sine]);
    // Position 0 of the wave switch is the sine wave, and the Set colour marks it.
    c.waveSwitch.setPosition(sine ? 0 : 1);
    c.waveSet.setColour(sine ? ChannelColours::setNonZero : ChannelColours::setZero);
}

} // namespace

namespace ChannelLoader {

bool takesSelection(const Channel& channel)
{
    // A channel takes a selection only while idle and with its programs status reading "STOP".
    return channel.idle() && channel.controls().programsStatus.caption() == u"STOP";
}

void load(const Selection& selection, ChannelControls& c, const Options& options, ButtonModel* imprint,
          ButtonModel* loadSelected)
{
    std::vector<Row> rows = checkedRows(selection);
    // Copied before duplicates are removed and rows are sorted, so the live controls show the
    // first step in add order even if sorting moves it.
    const QStringList first = rows.front().cells;

    if (options.removeDuplicates) {
        std::vector<const QStringList*> steps;
        steps.reserve(rows.size());
        for (const Row& r : rows)
            steps.push_back(&r.cells);
        // The kept indices select rows, which are moved into a new vector in the order the indices
        // give.
        const std::vector<int> keep = Selection::uniqueByFrequency(steps);
        std::vector<Row> unique;
        unique.reserve(keep.size());
        for (const int i : keep)
            unique.push_back(std::move(rows[static_cast<size_t>(i)]));
        rows = std::move(unique);
    }
    // A stable sort keeps steps of equal frequency in their original order.
    if (options.sorted)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.frequency < b.frequency; });

    c.showStatus(ChannelStatus::Loaded);
    // Either button may be null; a null button is left alone.
    if (imprint)
        imprint->setEnabled(true);
    if (loadSelected)
        loadSelected->setEnabled(false);
    {
        // The GridUpdate is scoped to the clearing and refilling only and has ended before setLive
        // runs.
        const GridUpdate update(c.queue);
        c.queue.clearRows();
        for (const Row& r : rows)
            c.queue.addRow(r.cells);
    }
    setLive(c, first);
}

} // namespace ChannelLoader

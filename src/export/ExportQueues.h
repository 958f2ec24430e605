#pragma once

#include "library/ChannelLoader.h"

#include <QList>
#include <QStringList>

class GridModel;
class Selection;

// The step rows an export plays, taken from what the window shows. UI thread (they read
// models of the form); the rows then go to the export's thread as plain data.
namespace ExportQueues {

// The rows of a queue as it stands.
QList<QStringList> rows(const GridModel& queue);
// The queue channel (1 or 2) would get from "Load Selected" with options, without touching
// the channel. Throws ESelectionError as Load Selected would (no steps, a step that cannot
// be played).
QList<QStringList> fromSelection(const Selection& selection, int channel,
                                 const ChannelLoader::Options& options);

} // namespace ExportQueues

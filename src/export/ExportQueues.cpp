/*
 * Flattens a queue grid into plain rows of cells, and gets the rows a selection would load by
 * loading it into a throwaway ChannelControls instead of a shown channel.
 */
#include "export/ExportQueues.h"

#include "channel/ChannelControls.h"
#include "controls/GridModel.h"

QList<QStringList> ExportQueues::rows(const GridModel& queue)
{
    QList<QStringList> out;
    for (int row = 0; row < queue.rowCount(); ++row)
        out << queue.rowCells(row);
    return out;
}

QList<QStringList> ExportQueues::fromSelection(const Selection& selection, int channel,
                                               const ChannelLoader::Options& options)
{
    ChannelControls scratch(channel); // a channel's controls of its own, never shown
    ChannelLoader::load(selection, scratch, options);
    return rows(scratch.queue);
}

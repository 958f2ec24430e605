/*
 * Runs one export from start to finish. It checks the manifest's folder, opens the writer, and
 * lets the queue export describe tone spans that TwoChannelRender turns into frames for the
 * writer. It then finishes the render, commits the file with its marks and writes the manifest. A
 * cancelled run returns before finish and commit, so the writer's destructor discards the
 * temporary file.
 */
#include "export/SoundExport.h"

#include "export/ExportError.h"
#include "export/SoundFileWriter.h"
#include "export/TwoChannelRender.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The manifest is written last: see now that it can be, before the sound is made.
void checkManifest(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString why;
    if (file.isDir())
        why = u"it is a folder"_qs;
    else if (!folder.isDir())
        why = u"the folder "_qs + QDir::toNativeSeparators(folder.filePath()) + u" does not exist"_qs;
    else if (!folder.isWritable())
        why = u"the folder "_qs + QDir::toNativeSeparators(folder.filePath()) + u" cannot be written"_qs;
    if (!why.isEmpty())
        throw EExportError(
            (u"Cannot write "_qs + QDir::toNativeSeparators(path) + u": "_qs + why).toStdString());
}

} // namespace

SoundExport::Result SoundExport::run(QueueExport& queues, const Request& request,
                                     const ExportControl& control)
{
    if (!request.manifest.isEmpty())
        checkManifest(request.manifest);
    const int rate = request.settings.rate;
    // Worked in 64 bits: 200 minutes at 88,200 Hz is 200 × 60 × 88,200 = 1,058,400,000 frames, a
    // bound that is also handed to the writer.
    const int64_t maxFrames = int64_t{request.maxMinutes} * 60 * rate;
    SoundFileWriter file(request.path, request.settings, maxFrames);
    TwoChannelRender render(rate, [&file](const int16_t* frames, int count) { file.write(frames, count); });
    const QueueExport::Result played = queues.run(
        rate, maxFrames,
        [&render](const ToneSpan& left, const ToneSpan& right, int64_t frames) {
            render.add(left, right, frames);
        },
        control);
    Result result{played.frames, played.limitReached, played.cancelled};
    if (played.cancelled)
        return result;
    render.finish();
    const bool marks = ExportFormats::marksSteps(request.settings.format);
    // MP3 and Opus get an empty list, so commit adds no marks, while the manifest below still
    // lists every step.
    file.commit(marks ? queues.marks() : std::vector<StepMark>{});
    if (!request.manifest.isEmpty())
        StepMarks::writeManifest(request.manifest, queues.marks(), rate);
    return result;
}

#pragma once

#include "export/ExportFormat.h"
#include "export/QueueExport.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

// The one exporter of the program and of zelvora-export: the queues of a QueueExport
// played through the engine, rendered on two threads (TwoChannelRender) and written into a
// sound file (SoundFileWriter) with a mark a step, and on request a manifest of the steps
// beside it.
//
// Runs on the thread that made the QueueExport (the window's export thread, or the tool's
// main thread); progress is called there.
namespace SoundExport {

struct Request {
    static constexpr int defaultMaxMinutes = 200; // a plain 16-bit WAV at 88,200 Hz holds about 202

    QString path;
    ExportSettings settings;
    int maxMinutes = defaultMaxMinutes;
    QString manifest; // the CSV of the steps; empty: none
};

struct Result {
    int64_t frames = 0;
    bool limitReached = false; // stopped at maxMinutes while a channel still played
    bool cancelled = false;    // nothing was written
};

// Throws EExportError naming the file and the reason; then nothing is written (the file
// and manifest of those names, if any, stay as they were). Cancelled: nothing written.
Result run(QueueExport& queues, const Request& request, const ExportControl& control = {});

} // namespace SoundExport

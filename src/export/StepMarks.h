#pragma once

#include "channel/StepRow.h"

#include <QString>

#include <cstdint>
#include <vector>

// Where a step of a channel begins in an exported file: the frame of the tick that loaded
// it, and the step's values as the engine read them.
struct StepMark {
    int64_t frame = 0;
    int channel = 1; // 1 or 2
    int number = 1;  // the channel's steps counted from 1
    StepValues step;
};

// The texts made of step marks: cue labels and the manifest. Pure functions; any thread.
namespace StepMarks {

// "Ch1 step 3: 728.00 Hz, 3 min"
QString label(const StepMark& mark);
// "00:01:12.400": hours, minutes, seconds and milliseconds of frames at rate.
QString clockText(int64_t frames, int rate);
// The manifest as CSV text: a header line, then one line a step in the order of the marks:
// start time, channel, frequency (Hz), time (minutes), sweep (stop/step Hz or empty),
// swing (Hz/rate), burst (ms), beat (Hz).
QByteArray manifest(const std::vector<StepMark>& marks, int rate);
// Writes manifest() to path, aside and renamed into place. Throws EExportError naming the
// file.
void writeManifest(const QString& path, const std::vector<StepMark>& marks, int rate);

} // namespace StepMarks

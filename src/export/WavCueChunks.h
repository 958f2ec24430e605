#pragma once

#include "export/StepMarks.h"

#include <QString>

#include <vector>

class QFile;

// The step marks of a finished WAV file as a cue chunk (a cue point a step, at the frame
// where it begins) and a LIST/adtl chunk with a label a cue point. libsndfile writes cue
// points only before the first frame and no labels at all, while an export learns where
// its steps begin as it plays them; so the two chunks are appended after the sound, where
// RIFF allows them, and the size of the file (RIFF, or RF64's ds64) is updated. One thread.
namespace WavCueChunks {

// Appends the chunks to the open file (a plain or RF64 WAV that libsndfile has closed).
// Returns "" or why it could not.
QString append(QFile& file, const std::vector<StepMark>& marks);

} // namespace WavCueChunks

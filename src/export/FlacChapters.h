#pragma once

#include "export/StepMarks.h"

#include <QString>

#include <vector>

// The step marks of a finished FLAC file as chapters in its Vorbis comment block
// (CHAPTER001=00:00:01.100, CHAPTER001NAME=Ch1 step 1: …), written with libFLAC's metadata
// editor: libsndfile writes no comments of this kind. One thread.
namespace FlacChapters {

// Adds the chapters to the FLAC file at path. Returns "" or why it could not.
QString add(const QString& path, const std::vector<StepMark>& marks, int rate);

} // namespace FlacChapters

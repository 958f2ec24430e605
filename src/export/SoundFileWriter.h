#pragma once

#include "export/ExportFormat.h"
#include "export/StepMarks.h"

#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <vector>

struct sf_private_tag;

// Writes 16-bit stereo frames into a sound file through libsndfile, aside: the frames go
// to a temporary file in the same folder, and only commit() puts it in place of the named
// file. A writer destroyed without commit() leaves no file behind and the old one, if any,
// untouched. One thread.
//
// A WAV that may grow beyond the 4 GB a plain WAV can hold (about 202 minutes at 88,200 Hz)
// is made as RF64, which stays a WAV (in its extensible form) while it is small enough.
// WAV files get a cue point and a label a step (cue and LIST/adtl chunks), FLAC files a
// CHAPTER comment pair a step; MP3 and Opus files keep no marks.
class SoundFileWriter {
public:
    // maxFrames: the most frames that will be written. Throws EExportError naming the
    // file when it cannot be made (settings the format does not take, a folder that does
    // not exist or cannot be written, a folder given as the file).
    SoundFileWriter(const QString& path, const ExportSettings& settings, int64_t maxFrames);
    ~SoundFileWriter();
    SoundFileWriter(const SoundFileWriter&) = delete;
    SoundFileWriter& operator=(const SoundFileWriter&) = delete;

    // Interleaved left/right frames. Throws EExportError.
    void write(const int16_t* frames, int count);
    // Completes the file with the marks of the steps and renames it over the named one.
    // Throws EExportError.
    void commit(const std::vector<StepMark>& marks);

private:
    [[noreturn]] void fail(const QString& why);

    QString m_path;
    ExportSettings m_settings;
    QTemporaryFile m_file;
    sf_private_tag* m_sound = nullptr;
    std::vector<int32_t> m_wide; // MP3: the frames as 32-bit samples
};

#pragma once

#include <QSaveFile>
#include <QString>

#include <cstdint>

struct sf_private_tag;

// Writes 16-bit stereo PCM at a given rate to a WAV file, aside: the frames go to a
// temporary file in the same folder, and only commit() puts it in place of the named
// file. A writer destroyed without commit() leaves no file behind and the old one, if
// any, untouched. One thread.
//
// A file that may grow beyond the 4 GB a plain WAV can hold (about 202 minutes) is made
// as RF64, which stays a WAV (in its extensible form) while it is small enough.
class WavFileWriter {
public:
    // maxFrames: the most frames that will be written. Throws EExportError when the file
    // cannot be made.
    WavFileWriter(const QString& path, int sampleRate, int64_t maxFrames);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // Interleaved left/right frames. Throws EExportError.
    void write(const int16_t* frames, int count);
    // Completes the file and renames it over the named one. Throws EExportError.
    void commit();

private:
    [[noreturn]] void fail(const QString& why);

    QString m_path;
    QSaveFile m_file;
    sf_private_tag* m_sound = nullptr;
};

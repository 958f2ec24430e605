/*
 * Streams 16-bit stereo PCM through libsndfile into the descriptor of a QSaveFile, choosing plain
 * WAV or RF64 from the announced maximum size. commit() closes the sound first, so its header is
 * complete, and only then renames the file into place. Every failure throws through fail().
 */
#include "WavFileWriter.h"

#include "ExportError.h"

#include <sndfile.h>

namespace {

constexpr int bytesPerFrame = 4;
constexpr int64_t headerRoom = 1024;
constexpr int64_t plainWavLimit = 0xFFFFFFFFLL; // the RIFF size field

} // namespace

WavFileWriter::WavFileWriter(const QString& path, int sampleRate, int64_t maxFrames)
    : m_path(path), m_file(path)
{
    // For example, 1,000,000 frames need 4,001,024 bytes, far below the 32-bit RIFF limit, so
    // plain WAV is chosen.
    const bool plain = maxFrames * bytesPerFrame + headerRoom <= plainWavLimit;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = (plain ? SF_FORMAT_WAV : SF_FORMAT_RF64) | SF_FORMAT_PCM_16;
    // SF_FALSE tells libsndfile to leave the descriptor open, because QSaveFile owns it.
    m_sound = sf_open_fd(m_file.handle(), SFM_WRITE, &info, SF_FALSE);
    if (!m_sound)
        fail(QString::fromUtf8(sf_strerror(nullptr)));
    if (!plain)
        sf_command(m_sound, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

WavFileWriter::~WavFileWriter()
{
    if (m_sound)
        sf_close(m_sound);
    // An uncommitted QSaveFile removes its temporary file.
}

void WavFileWriter::fail(const QString& why)
{
    throw EExportError((u"Cannot write "_qs + m_path + u": "_qs + why).toStdString());
}

void WavFileWriter::write(const int16_t* frames, int count)
{
    if (sf_writef_short(m_sound, frames, count) != count)
        fail(QString::fromUtf8(sf_strerror(m_sound)));
}

void WavFileWriter::commit()
{
    const int closed = sf_close(m_sound);
    m_sound = nullptr;
    if (closed != 0)
        fail(QString::fromUtf8(sf_error_number(closed)));
    if (!m_file.commit())
        fail(m_file.errorString());
}

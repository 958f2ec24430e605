/*
 * Writes the sound into a hidden temporary file beside the target (a dot, the target's name and a
 * random suffix) through libsndfile on its descriptor. Commit closes the encoder, adds the step
 * marks in the format's own way, and renames the temporary file over the target. Every failure
 * goes through fail, which throws with the path; until the rename succeeds, QTemporaryFile's
 * auto-removal discards the partial file.
 */
#include "export/SoundFileWriter.h"

#include "export/ExportError.h"
#include "export/FlacChapters.h"
#include "export/WavCueChunks.h"

#include <QDir>
#include <QFileInfo>

#include <sndfile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t headerRoom = 1024;
constexpr int64_t plainWavLimit = 0xFFFFFFFFLL; // the RIFF size field

// Bytes in one stereo frame: two 24-bit samples for Wav24, two 16-bit samples otherwise; used only
// to decide whether the file may need RF64.
int bytesPerFrame(ExportFormat format)
{
    return format == ExportFormat::Wav24 ? 6 : 4;
}

} // namespace

SoundFileWriter::SoundFileWriter(const QString& path, const ExportSettings& settings, int64_t maxFrames)
    : m_path(path), m_settings(settings)
{
    if (const QString why = ExportFormats::problem(settings, path); !why.isEmpty())
        fail(why);
    const QFileInfo target(path);
    if (target.isDir())
        fail(u"it is a folder"_qs);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        fail(u"the folder "_qs + QDir::toNativeSeparators(folder.filePath()) + u" does not exist"_qs);
    if (!folder.isWritable())
        fail(u"the folder "_qs + QDir::toNativeSeparators(folder.filePath()) + u" cannot be written"_qs);
    m_file.setFileTemplate(target.absolutePath() + u"/."_qs + target.fileName() + u".XXXXXX"_qs);
    if (!m_file.open())
        fail(m_file.errorString());

    // The check uses the most frames that may be written. At 200 minutes and 88,200 Hz, Wav16
    // needs 1,058,400,000 × 4 + 1024 = 4,233,601,024 bytes, under the limit of 4,294,967,295, so
    // the file stays plain. Wav24 needs × 6, about 6.35 billion bytes, so the file is large.
    const bool large = maxFrames * bytesPerFrame(settings.format) + headerRoom > plainWavLimit;
    SF_INFO info{};
    info.samplerate = settings.rate;
    info.channels = 2;
    info.format = ExportFormats::sndfileFormat(settings.format, large);
    // SF_FALSE tells libsndfile not to close the descriptor, which stays owned by m_file.
    m_sound = sf_open_fd(m_file.handle(), SFM_WRITE, &info, SF_FALSE);
    if (!m_sound)
        fail(QString::fromUtf8(sf_strerror(nullptr)));
    // Only the WAV formats are made as RF64, so only they are told to fall back to a plain WAV
    // when the finished file is small enough.
    if (large && !ExportFormats::lossy(settings.format) && settings.format != ExportFormat::Flac)
        sf_command(m_sound, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    if (ExportFormats::lossy(settings.format)) {
        // libsndfile's level runs from 0 (best sound) to 1 (smallest file).
        double level = 1.0 - settings.quality / 10.0;
        sf_command(m_sound, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
        if (settings.format == ExportFormat::Mp3) {
            int mode = SF_BITRATE_MODE_VARIABLE;
            sf_command(m_sound, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        }
    } else if (settings.format == ExportFormat::Flac) {
        // A tone compresses about as well at a low level, and a low level is fast.
        double level = 0.0;
        sf_command(m_sound, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
}

SoundFileWriter::~SoundFileWriter()
{
    if (m_sound)
        sf_close(m_sound);
    // An uncommitted temporary file removes itself.
}

void SoundFileWriter::fail(const QString& why)
{
    throw EExportError(
        (u"Cannot write "_qs + QDir::toNativeSeparators(m_path) + u": "_qs + why).toStdString());
}

void SoundFileWriter::write(const int16_t* frames, int count)
{
    sf_count_t written = 0;
    if (m_settings.format == ExportFormat::Mp3) {
        // libsndfile 1.2.0 encodes 16-bit samples into MP3 wrongly (noise at full scale);
        // its 32-bit path is right.
        m_wide.resize(static_cast<size_t>(count) * 2);
        for (size_t i = 0; i < m_wide.size(); ++i)
            m_wide[i] = int32_t{frames[i]} * 65536;
        written = sf_writef_int(m_sound, m_wide.data(), count);
    } else {
        written = sf_writef_short(m_sound, frames, count);
    }
    if (written != count)
        fail(QString::fromUtf8(sf_strerror(m_sound)));
}

void SoundFileWriter::commit(const std::vector<StepMark>& marks)
{
    // Closing first lets libsndfile finish the header and the encoded data, so the marks are added
    // to a complete file; m_sound is cleared so the destructor does not close it again.
    const int closed = sf_close(m_sound);
    m_sound = nullptr;
    if (closed != 0)
        fail(QString::fromUtf8(sf_error_number(closed)));
    if (!marks.empty()) {
        QString why;
        if (m_settings.format == ExportFormat::Wav16 || m_settings.format == ExportFormat::Wav24)
            why = WavCueChunks::append(m_file, marks);
        else if (m_settings.format == ExportFormat::Flac)
            why = FlacChapters::add(m_file.fileName(), marks, m_settings.rate);
        if (!why.isEmpty())
            fail(why);
    }
    if (!m_file.flush())
        fail(m_file.errorString());
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                    QFile::encodeName(m_path).constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Auto-removal is turned off only after the rename succeeded; any throw above leaves it on, so
    // the temporary file is deleted.
    m_file.setAutoRemove(false);
}

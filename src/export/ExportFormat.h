#pragma once

#include <QList>
#include <QString>

#include <optional>

// The kinds of sound file an export writes, and what each allows. Pure functions; any thread.
enum class ExportFormat { Wav16, Wav24, Flac, Mp3, Opus };

// How an export is written: format, sample rate, and for the lossy formats the quality.
struct ExportSettings {
    static constexpr int defaultQuality = 7;

    ExportFormat format = ExportFormat::Wav16;
    int rate = 88200;
    int quality = defaultQuality; // 0 (smallest file) .. 10 (best sound); MP3 and Opus only
};

namespace ExportFormats {

inline constexpr int allRates[] = {44100, 48000, 88200, 96000};
inline constexpr ExportFormat all[] = {ExportFormat::Wav16, ExportFormat::Wav24, ExportFormat::Flac,
                                       ExportFormat::Mp3, ExportFormat::Opus};

QString name(ExportFormat format);   // "wav16", "wav24", "flac", "mp3", "opus"
QString title(ExportFormat format);  // "WAV 16-bit", …, "Ogg Opus"
QString suffix(ExportFormat format); // "wav", "flac", "mp3", "opus"
std::optional<ExportFormat> fromName(const QString& name);
bool lossy(ExportFormat format);
// Whether the file keeps the cue marks of the steps (WAV and FLAC).
bool marksSteps(ExportFormat format);
// The rates the format is written at: every rate for WAV and FLAC, 44,100 and 48,000 Hz
// for MP3, 48,000 Hz for Opus.
QList<int> rates(ExportFormat format);
int defaultRate(ExportFormat format); // 88,200 Hz where allowed, else 48,000 Hz
// libsndfile's format word; large: a WAV that may outgrow 4 GB.
int sndfileFormat(ExportFormat format, bool large);

// Why these settings cannot write path ("" when they can): a rate the format does not
// take, a quality outside 0..10, a suffix of another format (".flac" for MP3). A name
// without a suffix, or with one this program does not write, is taken as it is.
QString problem(const ExportSettings& settings, const QString& path);

} // namespace ExportFormats

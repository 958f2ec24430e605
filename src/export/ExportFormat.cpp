/*
 * Maps each ExportFormat to its short name, display title and file suffix through one table
 * indexed by the enum value. It also derives from the format the allowed sample rates, whether it
 * is lossy, and the libsndfile format code. problem() checks settings against a target path and
 * returns the first complaint as text, or an empty string when the export can be written.
 */
#include "export/ExportFormat.h"

#include <QFileInfo>
#include <QLocale>

#include <sndfile.h>

namespace {

struct Row {
    ExportFormat format;
    const char16_t* name;
    const char16_t* title;
    const char16_t* suffix;
};

// Rows must stay in enum order, because row() indexes this array by the enum's value.
constexpr Row rows[] = {
    {ExportFormat::Wav16, u"wav16", u"WAV 16-bit", u"wav"},
    {ExportFormat::Wav24, u"wav24", u"WAV 24-bit", u"wav"},
    {ExportFormat::Flac, u"flac", u"FLAC", u"flac"},
    {ExportFormat::Mp3, u"mp3", u"MP3", u"mp3"},
    {ExportFormat::Opus, u"opus", u"Ogg Opus", u"opus"},
};

const Row& row(ExportFormat format)
{
    return rows[static_cast<int>(format)];
}

QString rateText(int rate)
{
    QLocale english(QLocale::English);
    // With the default options the group separator is used, so 44100 reads "44,100 Hz".
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(rate) + u" Hz"_qs;
}

} // namespace

QString ExportFormats::name(ExportFormat format)
{
    return QString::fromUtf16(row(format).name);
}

QString ExportFormats::title(ExportFormat format)
{
    return QString::fromUtf16(row(format).title);
}

QString ExportFormats::suffix(ExportFormat format)
{
    return QString::fromUtf16(row(format).suffix);
}

// Exact, case-sensitive match against the short names: "wav16" matches, "WAV16" does not.
std::optional<ExportFormat> ExportFormats::fromName(const QString& name)
{
    for (const Row& r : rows)
        if (name == QString::fromUtf16(r.name))
            return r.format;
    return std::nullopt;
}

bool ExportFormats::lossy(ExportFormat format)
{
    return format == ExportFormat::Mp3 || format == ExportFormat::Opus;
}

bool ExportFormats::marksSteps(ExportFormat format)
{
    // Only the lossless formats mark steps.
    return !lossy(format);
}

QList<int> ExportFormats::rates(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Mp3:
        return {44100, 48000};
    case ExportFormat::Opus:
        return {48000};
    default:
        return {std::begin(allRates), std::end(allRates)};
    }
}

int ExportFormats::defaultRate(ExportFormat format)
{
    // 88200 where the format allows it, otherwise 48000; MP3, for example, gets 48000.
    return rates(format).contains(88200) ? 88200 : 48000;
}

// large switches WAV to RF64; the other formats ignore it.
int ExportFormats::sndfileFormat(ExportFormat format, bool large)
{
    switch (format) {
    case ExportFormat::Wav16:
        return (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    case ExportFormat::Wav24:
        return (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_PCM_24;
    case ExportFormat::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case ExportFormat::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case ExportFormat::Opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    }
    return 0;
}

QString ExportFormats::problem(const ExportSettings& settings, const QString& path)
{
    const QString title = ExportFormats::title(settings.format);
    const QList<int> allowed = rates(settings.format);
    // The rate is checked first, then the quality, then the suffix; only the first problem is
    // returned.
    if (!allowed.contains(settings.rate)) {
        QStringList texts;
        for (const int rate : allowed)
            texts << rateText(rate);
        return QStringLiteral("%1 cannot be written at %2 (it takes %3)")
            .arg(title, rateText(settings.rate), texts.join(u" or "_qs));
    }
    if (settings.quality < 0 || settings.quality > 10)
        return QStringLiteral("the quality must be a whole number from 0 to 10, not %1")
            .arg(settings.quality);
    // The suffix comparison ignores case.
    const QString given = QFileInfo(path).suffix().toLower();
    const QString wanted = suffix(settings.format);
    // "ogg" counts as known because it is accepted for Opus.
    bool known = given == u"ogg";
    for (const Row& r : rows)
        known = known || given == QString::fromUtf16(r.suffix);
    const bool fits = given == wanted || (settings.format == ExportFormat::Opus && given == u"ogg");
    // Only a known suffix of another format is refused: "song.mp3" for WAV 16-bit is refused,
    // while "song.aiff" or a name without a suffix passes.
    if (known && !fits)
        return QStringLiteral("the name ends in \".%1\" but the format is %2 (\".%3\")")
            .arg(given, title, wanted);
    return {};
}

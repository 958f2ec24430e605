/*
 * Turns the command-line arguments of zelvora-export into ExportOptions, or throws EExportError
 * whose message names the fault and is followed by the usage text. parse walks the list once,
 * setting flags, taking the value after each value option and failing on unknown names. --format,
 * --rate and --quality are only collected in a map on the way and resolved after the loop by
 * outputSettings, so the format is known before the rate's default is chosen, whatever their order
 * on the line.
 */
#include "ExportOptions.h"

#include "export/ExportError.h"

#include <QMap>

namespace {

[[noreturn]] void fail(const QString& why)
{
    // Every failure carries the full usage text after its own line.
    throw EExportError((why + u"\n"_qs + ExportOptions::usage()).toStdString());
}

bool outputSetting(const QString& argument)
{
    return argument == u"--format" || argument == u"--rate" || argument == u"--quality";
}

int wholeNumber(const QString& option, const QString& value)
{
    bool ok = false;
    // The whole value must parse as a base-10 integer: "48000" passes, "48k" or "3.5" fail; no
    // range is checked here.
    const int n = value.toInt(&ok);
    if (!ok)
        fail(option + u" needs a whole number, not \""_qs + value + u"\""_qs);
    return n;
}

// The format first: the default rate is the format's.
ExportSettings outputSettings(const QMap<QString, QString>& given)
{
    ExportSettings s;
    if (given.contains(u"--format"_qs)) {
        const auto format = ExportFormats::fromName(given[u"--format"_qs]);
        if (!format)
            fail(u"--format needs wav16, wav24, flac, mp3 or opus, not \""_qs + given[u"--format"_qs] +
                 u"\""_qs);
        s.format = *format;
    }
    // An explicit --rate wins; otherwise the rate is the default of the format just chosen, or of
    // the default format when none was given.
    s.rate = given.contains(u"--rate"_qs) ? wholeNumber(u"--rate"_qs, given[u"--rate"_qs])
                                          : ExportFormats::defaultRate(s.format);
    if (given.contains(u"--quality"_qs))
        s.quality = wholeNumber(u"--quality"_qs, given[u"--quality"_qs]);
    return s;
}

} // namespace

QString ExportOptions::usage()
{
    // The printed default quality and maximum minutes come from the constants, so the text follows
    // them.
    return u"usage: zelvora-export [--ch1 FILE] [--ch2 FILE] [--data DIR] [--unsorted] [--keep-duplicates]\n"
           "                      [--minutes M] [--max-minutes N] [--format F] [--rate R] [--quality Q]\n"
           "                      [--manifest CSV] -o OUT\n"
           "Plays step lists through the channel engine on simulated time into a sound file.\n"
           "  FILE     a step list of a channel (grid text format, 11 step columns), a selection\n"
           "           file as the Programs page saves it (4 columns: Number, Name, Time, Freq), or a\n"
           "           plain list of frequencies (\"728\", \"728 3\", \"728, 3 min\", \"728, 880, 787\"),\n"
           "           in UTF-8 or UTF-16. It is told by its first line that is neither blank nor a\n"
           "           \"#\" comment: 11 fields separated by \",\" make a step list; 4 fields, the\n"
           "           second a name rather than a number, a selection; anything else a list\n"
           "  M        the minutes of a list's frequencies that give no duration (default 3)\n"
           "  DIR      the runtime folder whose library a selection's programs come from\n"
           "           (default: the current folder)\n"
           "  --unsorted, --keep-duplicates\n"
           "           load a selection or list as \"Load Selected\" does with \"Sorted\" or \"Remove\n"
           "           Duplicates\" cleared (both are on by default)\n"
           "  OUT      the sound file, stereo: channel 1 left, channel 2 right\n"
           "  F        wav16 (default), wav24, flac, mp3 or opus; WAV and FLAC mark every step\n"
           "  R        44100, 48000, 88200 (default) or 96000; MP3 takes 44100 or 48000 (default),\n"
           "           Opus only 48000\n"
           "  Q        the quality of MP3 and Opus, 0 (smallest file) to 10 (best sound), default "_qs +
           QString::number(ExportSettings::defaultQuality) +
           u"\n"
           "  CSV      a list of the steps: start time, channel, frequency, time, sweep, swing, burst, beat\n"
           "  N        stop after N minutes of sound even if a channel still plays (default "_qs +
           QString::number(defaultMaxMinutes) + u")"_qs;
}

ExportOptions ExportOptions::parse(const QStringList& arguments)
{
    ExportOptions o;
    QMap<QString, QString> settings; // --format, --rate, --quality as given
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString* target = nullptr;
        if (a == u"--unsorted") {
            o.sorted = false;
            continue;
        }
        if (a == u"--keep-duplicates") {
            o.removeDuplicates = false;
            continue;
        }
        // --data has no target field; the flag marks it as known so the unknown-argument check
        // passes and its value is stored after being read.
        bool dataGiven = false;
        if (a == u"--data")
            dataGiven = true;
        if (a == u"--ch1")
            target = &o.channelFiles[0];
        else if (a == u"--ch2")
            target = &o.channelFiles[1];
        else if (a == u"-o")
            target = &o.output;
        else if (a == u"--manifest")
            target = &o.manifest;
        else if (!dataGiven && a != u"--max-minutes" && a != u"--minutes" && !outputSetting(a))
            fail(u"unknown argument \""_qs + a + u"\""_qs);
        // A value option as the last argument, or followed by an empty string, fails.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            fail(a + u" needs a value"_qs);
        const QString& value = arguments[++i];
        if (dataGiven) {
            o.dataFolder = value;
            continue;
        }
        // These four may appear only once; --data, --minutes, --max-minutes and the output
        // settings may repeat, the last value winning.
        if (target) {
            if (!target->isEmpty())
                fail(a + u" given twice"_qs);
            *target = value;
            continue;
        }
        if (outputSetting(a)) {
            settings[a] = value;
            continue;
        }
        bool ok = false;
        if (a == u"--minutes") {
            o.minutes = value.toInt(&ok);
            if (!ok || o.minutes < 1 || o.minutes > 6000)
                fail(u"--minutes needs a whole number of minutes from 1 to 6000, not \""_qs + value +
                     u"\""_qs);
            continue;
        }
        // Only --max-minutes reaches this point, as every other accepted name has continued above;
        // it has a lower bound of 1 but no upper bound.
        o.maxMinutes = value.toInt(&ok);
        if (!ok || o.maxMinutes < 1)
            fail(u"--max-minutes needs a whole number of minutes of at least 1, not \""_qs + value +
                 u"\""_qs);
    }
    // Checked after the loop, so argument order does not matter; one channel file is enough.
    if (o.channelFiles[0].isEmpty() && o.channelFiles[1].isEmpty())
        fail(u"no step list given (--ch1, --ch2)"_qs);
    if (o.output.isEmpty())
        fail(u"no output file given (-o)"_qs);
    o.settings = outputSettings(settings);
    return o;
}

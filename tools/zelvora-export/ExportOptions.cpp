#include "ExportOptions.h"

#include "ExportError.h"

namespace {

[[noreturn]] void fail(const QString& why)
{
    throw EExportError((why + u"\n"_qs + ExportOptions::usage()).toStdString());
}

} // namespace

QString ExportOptions::usage()
{
    return u"usage: zelvora-export [--ch1 FILE] [--ch2 FILE] [--data DIR] [--unsorted] [--keep-duplicates]\n"
           "                      [--minutes M] [--max-minutes N] -o OUT.wav\n"
           "Plays step lists through the channel engine on simulated time into a WAV file.\n"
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
           "  OUT.wav  16-bit stereo at 88200 Hz, channel 1 left, channel 2 right\n"
           "  N        stop after N minutes of sound even if a channel still plays (default "_qs +
           QString::number(defaultMaxMinutes) + u")"_qs;
}

ExportOptions ExportOptions::parse(const QStringList& arguments)
{
    ExportOptions o;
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
        bool dataGiven = false;
        if (a == u"--data")
            dataGiven = true;
        if (a == u"--ch1")
            target = &o.channelFiles[0];
        else if (a == u"--ch2")
            target = &o.channelFiles[1];
        else if (a == u"-o")
            target = &o.output;
        else if (!dataGiven && a != u"--max-minutes" && a != u"--minutes")
            fail(u"unknown argument \""_qs + a + u"\""_qs);
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            fail(a + u" needs a value"_qs);
        const QString& value = arguments[++i];
        if (dataGiven) {
            o.dataFolder = value;
            continue;
        }
        if (target) {
            if (!target->isEmpty())
                fail(a + u" given twice"_qs);
            *target = value;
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
        o.maxMinutes = value.toInt(&ok);
        if (!ok || o.maxMinutes < 1)
            fail(u"--max-minutes needs a whole number of minutes of at least 1, not \""_qs + value +
                 u"\""_qs);
    }
    if (o.channelFiles[0].isEmpty() && o.channelFiles[1].isEmpty())
        fail(u"no step list given (--ch1, --ch2)"_qs);
    if (o.output.isEmpty())
        fail(u"no output file given (-o)"_qs);
    return o;
}

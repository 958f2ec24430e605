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
    return u"usage: zelvora-export [--ch1 FILE] [--ch2 FILE] [--max-minutes N] -o OUT.wav\n"
           "Plays step lists through the channel engine on simulated time into a WAV file.\n"
           "  FILE     a step list of a channel (grid text format, 11 step columns)\n"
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
        if (a == u"--ch1")
            target = &o.channelFiles[0];
        else if (a == u"--ch2")
            target = &o.channelFiles[1];
        else if (a == u"-o")
            target = &o.output;
        else if (a != u"--max-minutes")
            fail(u"unknown argument \""_qs + a + u"\""_qs);
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
            fail(a + u" needs a value"_qs);
        const QString& value = arguments[++i];
        if (target) {
            if (!target->isEmpty())
                fail(a + u" given twice"_qs);
            *target = value;
            continue;
        }
        bool ok = false;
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

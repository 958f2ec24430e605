// Renders step lists through the channel engine into a WAV file:
//   zelvora-export [--ch1 FILE] [--ch2 FILE] [--max-minutes N] -o OUT.wav
// Exit status 0 with the duration written on standard output; 1 with the reason on
// standard error, leaving no OUT.wav behind (an older one stays as it was).
#include "ExportError.h"
#include "ExportOptions.h"
#include "QueueExport.h"
#include "WavFileWriter.h"
#include "platform/StandardOptions.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace {

QString clockText(int64_t frames)
{
    const int64_t ms = frames * 1000 / QueueExport::sampleRate;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QChar(u'0'))
        .arg(ms / 60000 % 60, 2, 10, QChar(u'0'))
        .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

int exportQueues(const ExportOptions& options)
{
    QueueExport job;
    for (int ch = 1; ch <= 2; ++ch)
        if (!options.channelFiles[ch - 1].isEmpty())
            job.loadQueue(ch, options.channelFiles[ch - 1],
                          {options.dataFolder, options.sorted, options.removeDuplicates, options.minutes});

    const int64_t maxFrames = int64_t{options.maxMinutes} * 60 * QueueExport::sampleRate;
    WavFileWriter wav(options.output, QueueExport::sampleRate, maxFrames);
    const QueueExport::Result result =
        job.run(maxFrames, [&wav](const int16_t* frames, int count) { wav.write(frames, count); });
    wav.commit();

    const double seconds = double(result.frames) / QueueExport::sampleRate;
    std::printf("%s: %s (%.3f s)\n", qPrintable(options.output), qPrintable(clockText(result.frames)),
                seconds);
    if (result.limitReached)
        std::fprintf(stderr,
                     "stopped at the limit of %d minutes while a channel was still playing (--max-minutes)\n",
                     options.maxMinutes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray usage = (ExportOptions::usage() + u'\n').toUtf8();
    if (const auto done = StandardOptions::answer(argc, argv, "zelvora-export", usage.constData()))
        return *done;
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    try {
        return exportQueues(ExportOptions::parse(app.arguments().mid(1)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// Renders step lists through the channel engine into a sound file:
//   zelvora-export [--ch1 FILE] [--ch2 FILE] [--format F] [--rate R] [--manifest CSV] -o OUT
// Exit status 0 with the duration written on standard output; 1 with the reason on
// standard error, leaving no OUT behind (an older one stays as it was). While standard
// error is a terminal, a progress line is kept there.
#include "ExportOptions.h"
#include "export/ExportError.h"
#include "export/QueueExport.h"
#include "export/SoundExport.h"
#include "export/StepMarks.h"
#include "platform/StandardOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {

// "\r 42% 00:08:12.300 of sound": redrawn at most five times a second.
class ProgressLine {
public:
    explicit ProgressLine(int rate) : m_rate(rate) { m_clock.start(); }
    ~ProgressLine()
    {
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }

    void show(int64_t done, int64_t expected)
    {
        if (m_clock.elapsed() < m_next)
            return;
        m_next = m_clock.elapsed() + 200;
        m_shown = true;
        std::fprintf(stderr, "\r%3d%% %s of sound", static_cast<int>(done * 100 / expected),
                     qPrintable(StepMarks::clockText(done, m_rate)));
        std::fflush(stderr);
    }

private:
    int m_rate;
    QElapsedTimer m_clock;
    qint64 m_next = 0;
    bool m_shown = false;
};

int exportQueues(const ExportOptions& options)
{
    QueueExport queues;
    for (int ch = 1; ch <= 2; ++ch)
        if (!options.channelFiles[ch - 1].isEmpty())
            queues.loadQueue(ch, options.channelFiles[ch - 1],
                             {options.dataFolder, options.sorted, options.removeDuplicates, options.minutes});

    SoundExport::Request request{options.output, options.settings, options.maxMinutes, options.manifest};
    SoundExport::Result result;
    {
        ProgressLine line(request.settings.rate);
        ExportControl control;
        if (isatty(STDERR_FILENO))
            control.progress = [&line](int64_t done, int64_t expected) { line.show(done, expected); };
        result = SoundExport::run(queues, request, control);
    }

    const int rate = request.settings.rate;
    std::printf("%s: %s (%.3f s)\n", qPrintable(options.output),
                qPrintable(StepMarks::clockText(result.frames, rate)), double(result.frames) / rate);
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

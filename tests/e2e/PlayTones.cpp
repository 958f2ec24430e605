// Plays channel 1 and channel 2 of the signal path at the same time through the ALSA
// "default" device:
//   play_tones SECONDS [FREQ1 FREQ2] [--block-ui AT MS] [--lost-server READY_FILE]
//              [--ring PERIOD_MS BUFFER_MS] [--buffers COUNT BYTES]
// --block-ui keeps the UI thread busy for MS milliseconds, AT seconds after the start.
// --lost-server expects the sound server to go away while both play: it waits (at most
// 10 s) for both streams' errors, times Stop and Close, then waits for READY_FILE (a new
// server is up) and plays SECONDS again. Exit status 0 when all went as expected; prints
// the process's CPU use, how the device threads were scheduled and what each step took.
#include "TimedDevices.h"
#include "controls/Dispatcher.h"
#include "platform/AlsaWaveOut.h"
#include "signal/ChannelSignalPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class StderrPresenter : public ErrorPresenter {
public:
    void showError(const QString& text) override
    {
        std::fprintf(stderr, "error at %.3f: %s\n", QDateTime::currentMSecsSinceEpoch() / 1000.0,
                     qPrintable(QString(text).replace(u'\n', u' ').replace(u'\r', u' ')));
        ++count;
    }
    int count = 0;
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

const char* grantName(RealtimeScheduling::Grant g)
{
    switch (g) {
    case RealtimeScheduling::Grant::Direct:
        return "real-time (direct)";
    case RealtimeScheduling::Grant::RealtimeKit:
        return "real-time (RealtimeKit)";
    case RealtimeScheduling::Grant::None:
        break;
    }
    return "normal priority";
}

// Waits, handing the posted notices over, until done() holds or ms have passed.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double seconds = 3.5, f1 = 1000.0, f2 = 440.0, blockAt = -1;
    int blockMs = 0, plain = 0, buffers = 0, bufferBytes = 0;
    const char* readyFile = nullptr;
    AlsaWaveOutDevices::Timing ring = AlsaWaveOutDevices::DefaultTiming;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--block-ui") && i + 2 < argc) {
            blockAt = std::atof(argv[++i]);
            blockMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--ring") && i + 2 < argc) { // for measuring
            ring.periodMicros = static_cast<unsigned>(std::atoi(argv[++i]) * 1000);
            ring.bufferMicros = static_cast<unsigned>(std::atoi(argv[++i]) * 1000);
        } else if (!std::strcmp(argv[i], "--buffers") && i + 2 < argc) { // for measuring
            buffers = std::atoi(argv[++i]);
            bufferBytes = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--lost-server") && i + 1 < argc) {
            readyFile = argv[++i];
        } else {
            const double v = std::atof(argv[i]);
            (plain == 0 ? seconds : plain == 1 ? f1 : f2) = v;
            ++plain;
        }
    }

    AlsaWaveOutDevices alsa("default", ring);
    TimedDevices devices(alsa);
    if (devices.deviceCount() == 0) {
        std::fprintf(stderr, "no ALSA default device\n");
        return 1;
    }
    StderrPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath channel1(1, devices, dispatcher);
    ChannelSignalPath channel2(2, devices, dispatcher);
    TMMWaveOut* streams[2] = {&channel1.WaveOut(), &channel2.WaveOut()};
    for (auto [path, f] : {std::pair{&channel1, f1}, std::pair{&channel2, f2}}) {
        path->Generator().SetWaveForm(wfSine);
        path->Generator().SetFrequency(f);
        path->Generator().SetAmplitude(16000);
        if (buffers > 0) {
            path->WaveOut().SetNumBuffers(buffers);
            path->WaveOut().SetBufferSize(bufferBytes);
        }
    }
    auto startBoth = [&] {
        dispatcher.run([&] {
            QElapsedTimer took;
            took.start();
            streams[0]->Start();
            const double first = took.nsecsElapsed() / 1e6;
            streams[1]->Start();
            std::printf("starts took %.1f ms and %.1f ms; device threads at %s\n", first,
                        took.nsecsElapsed() / 1e6 - first, grantName(alsa.realtimeGrant()));
        });
    };

    // What the UI thread spends in Stop and Close of each stream.
    auto stopAndClose = [&](const char* when) {
        for (TMMWaveOut* s : streams) {
            QElapsedTimer took;
            took.start();
            dispatcher.run([s] { s->Stop(); });
            const double stop = took.nsecsElapsed() / 1e6;
            s->Close();
            std::printf("%s: state %d, Stop took %.1f ms, Close %.1f ms\n", when, s->State(), stop,
                        took.nsecsElapsed() / 1e6 - stop);
        }
    };

    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    startBoth();
    if (blockAt >= 0)
        QTimer::singleShot(static_cast<int>(blockAt * 1000), &app, [blockMs] {
            std::printf("UI thread blocked for %d ms\n", blockMs);
            QThread::msleep(static_cast<unsigned long>(blockMs));
        });

    bool ok = true;
    if (readyFile) {
        // Both streams fail once the server is gone; the errors arrive as posted notices.
        if (!waitFor([&] { return presenter.count >= 2; }, 10000)) {
            std::printf("the streams did not report the lost server\n");
            return 1;
        }
        stopAndClose("after the loss");
        // Started while no server runs, the streams return at once (the device is known)
        // and report the failed open as it comes from the device threads.
        presenter.count = 0;
        startBoth();
        if (!waitFor([&] { return presenter.count >= 2; }, 5000)) {
            std::printf("a start without the server was not reported\n");
            return 1;
        }
        stopAndClose("without the server");
        std::printf("a start without the server reported\n");
        std::fflush(stdout);
        if (!waitFor([readyFile] { return QFileInfo::exists(QString::fromLocal8Bit(readyFile)); }, 30000)) {
            std::printf("no new server\n");
            return 1;
        }
        presenter.count = 0;
        startBoth();
    }
    ok = waitFor([&] { return presenter.count > 0; }, static_cast<int>(seconds * 1000)) == false;
    const double cpu = cpuSeconds() - cpuStart;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("bytes played: %llu and %llu, state %d and %d\n",
                static_cast<unsigned long long>(streams[0]->BytesPlayed()),
                static_cast<unsigned long long>(streams[1]->BytesPlayed()), streams[0]->State(),
                streams[1]->State());
    stopAndClose("at the end");
    std::printf(
        "played %.2f s, %d underruns; process CPU %.2f%% of one core for two streams, %.2f%% a stream\n",
        elapsed, alsa.underruns(), 100 * cpu / elapsed, 50 * cpu / elapsed);
    std::printf("the UI thread's longest calls into the device: %s\n", devices.longest().c_str());
    return ok && presenter.count == 0 ? 0 : 1;
}

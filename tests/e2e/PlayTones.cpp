// Plays channel 1 and channel 2 of the signal path at the same time through the ALSA
// "default" device: usage play_tones SECONDS [FREQ1 FREQ2]. Exit status 0 when both
// streams played without an error; prints the process's CPU use.
#include "controls/Dispatcher.h"
#include "platform/AlsaWaveOut.h"
#include "signal/ChannelSignalPath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

class StderrPresenter : public ErrorPresenter {
public:
    void showError(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.5;
    const double f1 = argc > 2 ? std::atof(argv[2]) : 1000.0;
    const double f2 = argc > 3 ? std::atof(argv[3]) : 440.0;

    AlsaWaveOutDevices devices;
    if (devices.deviceCount() == 0) {
        std::fprintf(stderr, "no ALSA default device\n");
        return 1;
    }
    StderrPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath channel1(1, devices, dispatcher);
    ChannelSignalPath channel2(2, devices, dispatcher);
    for (auto [path, f] : {std::pair{&channel1, f1}, std::pair{&channel2, f2}}) {
        path->Generator().SetWaveForm(wfSine);
        path->Generator().SetFrequency(f);
        path->Generator().SetAmplitude(16000);
    }

    QElapsedTimer wall;
    double cpuStart = 0;
    QTimer::singleShot(0, &app, [&] {
        dispatcher.run([&] {
            wall.start();
            cpuStart = cpuSeconds();
            QElapsedTimer took;
            took.start();
            channel1.WaveOut().Start();
            const double first = took.nsecsElapsed() / 1e6;
            channel2.WaveOut().Start();
            std::printf("starts took %.1f ms and %.1f ms\n", first, took.nsecsElapsed() / 1e6 - first);
        });
    });
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, [&] {
        dispatcher.run([&] {
            const double cpu = cpuSeconds() - cpuStart;
            const double elapsed = wall.nsecsElapsed() / 1e9;
            std::printf("bytes played: %llu and %llu, state %d and %d\n",
                        static_cast<unsigned long long>(channel1.WaveOut().BytesPlayed()),
                        static_cast<unsigned long long>(channel2.WaveOut().BytesPlayed()),
                        channel1.WaveOut().State(), channel2.WaveOut().State());
            channel1.WaveOut().Close();
            channel2.WaveOut().Close();
            std::printf("played %.2f s, %d underruns; process CPU %.2f%% of one core for two streams, "
                        "%.2f%% a stream\n",
                        elapsed, devices.underruns(), 100 * cpu / elapsed, 50 * cpu / elapsed);
        });
        app.quit();
    });
    app.exec();
    return presenter.count == 0 ? 0 : 1;
}

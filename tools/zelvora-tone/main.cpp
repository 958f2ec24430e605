// Renders a tone through channel 1's signal path (generator and output stream) onto a
// virtual device that takes each buffer as it is written, and writes the raw samples,
// 16-bit little-endian stereo at 88200 Hz, to a file:
//   zelvora-tone SECONDS FREQUENCY OUTPUT   (OUTPUT "-" is standard output)
// For measuring what producing sound costs the whole process.
#include "controls/Dispatcher.h"
#include "platform/StandardOptions.h"
#include "platform/VirtualWaveOut.h"
#include "signal/ChannelSignalPath.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const Usage = "usage: zelvora-tone SECONDS FREQUENCY OUTPUT\n"
                          "Writes SECONDS of a sine tone of FREQUENCY Hz from channel 1's signal path as\n"
                          "raw 16-bit little-endian stereo at 88200 Hz to OUTPUT (\"-\": standard output).\n";

class StderrPresenter : public ErrorPresenter {
public:
    void showError(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        failed = true;
    }
    bool failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (const auto done = StandardOptions::answer(argc, argv, "zelvora-tone", Usage))
        return *done;
    if (argc != 4) {
        std::fputs(Usage, stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const double seconds = std::atof(argv[1]);
    const double frequency = std::atof(argv[2]);
    FILE* out = std::strcmp(argv[3], "-") == 0 ? stdout : std::fopen(argv[3], "wb");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }

    const uint64_t wanted = static_cast<uint64_t>(seconds * 88200) * 4;
    std::atomic<uint64_t> written{0}; // on the device's thread, which refills the stream
    VirtualWaveOutDevices devices(VirtualWaveOutDevices::Pacing::AsFastAsPulled);
    devices.setKeepPlayed(false);
    devices.setSink([&](int, const char* data, size_t size) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(size, wanted - written.load()));
        std::fwrite(data, 1, n, out);
        written += n;
    });
    StderrPresenter presenter;
    Dispatcher dispatcher(presenter);
    ChannelSignalPath channel(1, devices, dispatcher, [](int) {});
    channel.Generator().SetWaveForm(wfSine);
    channel.Generator().SetFrequency(frequency);
    channel.Generator().SetAmplitude(16000);
    dispatcher.run([&] { channel.WaveOut().Start(); });
    while (written.load() < wanted && !presenter.failed) {
        QCoreApplication::sendPostedEvents(); // an error of a refill
        QThread::msleep(1);
    }
    channel.WaveOut().Close();
    if (out != stdout)
        std::fclose(out);
    return presenter.failed ? 1 : 0;
}

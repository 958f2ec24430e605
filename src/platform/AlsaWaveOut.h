#pragma once

#include "platform/RealtimeScheduling.h"
#include "platform/WaveOutDevice.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class AlsaWaveOut; // one open device

// The wave-output devices of an ALSA system: one device, the PCM "default" (which reaches
// PipeWire, PulseAudio or dmix, so several streams mix). There is no device when "default"
// cannot be opened for playback. The first probe opens "default" once and keeps what it
// can play; a query answers from that. Opening the PCM may take a sound server tens of
// milliseconds, so no caller waits for it: open returns a handle at once, and the handle's
// thread opens the PCM (so that the threads a sound server's plugin starts for it share
// its scheduling), writes the queued buffers to it in order and reports each one done; it
// recovers from underruns. A PCM that cannot be opened, that fails for good (the server
// gone, the device unplugged) or that takes no data for 2 s hands every queued buffer back
// and refuses further writes with the reason, which names the output.
// alsa-lib's own error printing is silenced. Any thread.
class AlsaWaveOutDevices : public WaveOutDeviceSet {
public:
    // The ALSA period and buffer: what the sound server holds of the stream, which must
    // outlast the moments the whole machine stalls. Through PulseAudio on a 2-core virtual
    // machine a 120 ms buffer left 1-7 gaps a minute even when quiet, 160 ms and 180 ms
    // none; with the stream's ring of 4 x 5.8 ms on top, 160 ms keeps a change heard within
    // 200 ms. The device thread wakes once a period, and a sound server asks for data once a
    // period: 40 ms halves the wake-ups of 20 ms, and on PipeWire gets the graph's largest
    // default quantum (docs/sound.md).
    struct Timing {
        unsigned periodMicros;
        unsigned bufferMicros;
    };
    static constexpr Timing DefaultTiming{40000, 160000};

    explicit AlsaWaveOutDevices(QByteArray pcmName = QByteArrayLiteral("default"),
                                Timing timing = DefaultTiming);
    // Waits for the threads of closed devices that are still closing their PCM.
    ~AlsaWaveOutDevices() override;

    int deviceCount() override;
    int caps(int deviceId, WaveOutCaps& caps) override;
    int query(int deviceId, const TWaveFormat& format) override;
    int open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
             std::unique_ptr<WaveOutHandle>& handle) override;
    QString errorText(int result) override;
    // Whether the device threads got the real-time scheduling they ask for.
    RealtimeScheduling::Grant realtimeGrant() const { return m_realtime.lastGrant(); }

    // Underruns met by the devices opened from this set so far.
    int underruns() const { return m_underruns->load(); }

    // The result code that carries an ALSA error number (negative errno).
    static int alsaResult(int alsaError);

private:
    // Opens the PCM and checks the format; with apply, sets it up and hands the PCM over.
    int openConfigured(int deviceId, const TWaveFormat& format, bool apply, void*& pcm);
    // Keeps a device its owner has let go until its thread has closed the PCM.
    void retire(std::unique_ptr<AlsaWaveOut> device);

    // What the device reported when it was found.
    struct Capabilities {
        bool known = false;
        bool u8 = false, s16 = false;
        unsigned channelsMin = 0, channelsMax = 0, rateMin = 0, rateMax = 0;
    };

    const QByteArray m_pcmName;
    const Timing m_timing;
    std::mutex m_mutex;
    bool m_found = false;
    Capabilities m_caps;
    std::vector<TWaveFormat> m_accepted;
    std::shared_ptr<std::atomic<int>> m_underruns = std::make_shared<std::atomic<int>>(0);
    RealtimeScheduling m_realtime;
    std::mutex m_retiredMutex;
    std::vector<std::unique_ptr<AlsaWaveOut>> m_retired;
};

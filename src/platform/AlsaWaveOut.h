#pragma once

#include "platform/RealtimeScheduling.h"
#include "platform/WaveOutDevice.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The wave-output devices of an ALSA system: one device, the PCM "default" (which reaches
// PipeWire, PulseAudio or dmix, so several streams mix). There is no device when "default"
// cannot be opened for playback. Opening the PCM may take a sound server tens of
// milliseconds, which the UI thread spends while the other stream waits for refills: once
// "default" has been found, and once a format has been accepted, the answer is kept
// rather than asked again. Each open device has a thread that opens the PCM (so that
// the threads a sound server's plugin starts for it share its scheduling), writes the
// queued buffers to the PCM in order and reports each one done; it recovers from
// underruns. A PCM that fails for good (the server gone, the device unplugged) or takes
// no data for 2 s hands every queued buffer back and refuses further writes with the
// reason, which names the output.
// alsa-lib's own error printing is silenced. Any thread.
class AlsaWaveOutDevices : public WaveOutDeviceSet {
public:
    // The ALSA period and buffer. Through a sound server, with the feeding threads at
    // real-time priority and two busy processes beside them, a buffer of 60 or 90 ms
    // underran several times a minute, 120 ms held (once on a machine loaded far beyond
    // that) and 150 ms always; the buffer and the stream's ring of 58 ms together are the
    // delay before a change is heard, which must stay within 200 ms: 120 ms it is.
    struct Timing {
        unsigned periodMicros;
        unsigned bufferMicros;
    };
    static constexpr Timing DefaultTiming{30000, 120000};

    explicit AlsaWaveOutDevices(QByteArray pcmName = QByteArrayLiteral("default"),
                                Timing timing = DefaultTiming);

    int deviceCount() override;
    int caps(int deviceId, WaveOutCaps& caps) override;
    int query(int deviceId, const TWaveFormat& format) override;
    int open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
             std::unique_ptr<WaveOutHandle>& handle) override;
    QString errorText(int result) override;
    // The device threads and the streams' feeding threads ask for real-time scheduling.
    void feedingThreadStarted() override { m_realtime.promoteCurrentThread(); }
    RealtimeScheduling::Grant realtimeGrant() const { return m_realtime.lastGrant(); }

    // Underruns met by the devices opened from this set so far.
    int underruns() const { return m_underruns->load(); }

    // The result code that carries an ALSA error number (negative errno).
    static int alsaResult(int alsaError);

private:
    // Opens the PCM and checks the format; with apply, sets it up and hands the PCM over.
    int openConfigured(int deviceId, const TWaveFormat& format, bool apply, void*& pcm);

    const QByteArray m_pcmName;
    const Timing m_timing;
    std::mutex m_mutex;
    bool m_found = false;
    std::vector<TWaveFormat> m_accepted;
    std::shared_ptr<std::atomic<int>> m_underruns = std::make_shared<std::atomic<int>>(0);
    RealtimeScheduling m_realtime;
};

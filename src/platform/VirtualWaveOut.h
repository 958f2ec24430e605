#pragma once

#include "platform/WaveOutDevice.h"

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <condition_variable>
#include <deque>
#include <thread>

class VirtualWaveOutDevices;

// How a virtual device plays its queue; see VirtualWaveOutDevices.
enum class VirtualPacing { Manual, RealTime, AsFastAsPulled };

// One open virtual device. Its queue is guarded by its own lock; see VirtualWaveOutDevices.
class VirtualWaveOut : public WaveOutHandle {
public:
    VirtualWaveOut(VirtualWaveOutDevices& set, int serial, const TWaveFormat& format,
                   WaveOutCallback callback, VirtualPacing pacing);
    ~VirtualWaveOut() override;

    int prepare(TWaveHdr* hdr) override;
    int unprepare(TWaveHdr* hdr) override;
    int write(TWaveHdr* hdr) override;
    int pause() override;
    int restart() override;
    int reset() override;
    int close() override;
    int position(uint64_t& bytes) override;
    int openResult() override;

    int queued() const;
    bool paused() const;
    const TWaveFormat& format() const { return m_format; }
    int serial() const { return m_serial; }

    // Manual pacing: plays up to count queued buffers on the caller's thread.
    int playNext(int count);
    // The Open notice; sent by the device thread, or by open() without one.
    void announceOpen();
    void announceClose();

private:
    void run(bool realTime);
    void finish(TWaveHdr* hdr); // play hdr's bytes, mark it done, tell the owner

    VirtualWaveOutDevices& m_set;
    const int m_serial;
    const TWaveFormat m_format;
    const WaveOutCallback m_callback;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<TWaveHdr*> m_queue;
    bool m_paused = false;
    bool m_quit = false;
    bool m_closed = false;
    bool m_playing = false; // the device thread is handing a buffer back
    uint64_t m_position = 0;
    std::thread m_thread;
};

// A wave-output device set without hardware, for tests and for rendering to a file. Its
// devices consume the queued buffers in order and keep what they played:
// - Manual: nothing plays until playNext() is called; notices come on the caller's thread;
// - RealTime: a device thread plays each buffer in the time its samples last;
// - AsFastAsPulled: a device thread plays each buffer as soon as it is queued.
// Notices go out outside the device's locks, so an owner may queue again from a Done.
// Failures of single calls can be injected for tests. Any thread; the knobs are read
// at the call they affect.
class VirtualWaveOutDevices : public WaveOutDeviceSet {
public:
    using Pacing = VirtualPacing;
    enum class Call { Open, Prepare, Write, Pause, Restart, Reset, Unprepare, Close, Position };

    explicit VirtualWaveOutDevices(Pacing pacing = Pacing::Manual, int deviceCount = 1);
    ~VirtualWaveOutDevices() override;

    int deviceCount() override;
    int caps(int deviceId, WaveOutCaps& caps) override;
    int query(int deviceId, const TWaveFormat& format) override;
    int open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
             std::unique_ptr<WaveOutHandle>& handle) override;

    // Knobs.
    void setDeviceCount(int count);
    void setRefuseFormats(bool refuse);
    void setNoticesSent(bool open, bool close); // false: the notice never comes
    void failCall(Call call, int result);       // every later call of that kind fails
    // Like a device that opens in the background: its opens succeed, but from now on its
    // handles report result as their open's and refuse writes with it (Ok: as usual).
    void failBackgroundOpen(int result);
    void clearFailures();
    // Receives every played buffer's bytes with the serial number of the device that played
    // it (0 for the first one opened, and so on), on the thread that plays it.
    using Sink = std::function<void(int serial, const char* data, size_t size)>;
    void setSink(Sink sink);
    void setKeepPlayed(bool keep);

    // Observation.
    VirtualWaveOut* device(); // the device opened last and still open, or null
    int openDevices() const;
    std::vector<Call> calls() const;
    void clearCalls();
    std::vector<char> played() const; // every device's played bytes, in playing order
    void clearPlayed();
    // Manual pacing: plays up to count queued buffers of the open device (none while it is
    // paused); returns how many were played.
    int playNext(int count = 1);

private:
    friend class VirtualWaveOut;
    int fails(Call call); // records the call; the injected result or Ok
    void consume(int serial, const char* data, size_t size);
    void closed(VirtualWaveOut* device);

    const Pacing m_pacing;
    mutable std::mutex m_mutex;
    int m_count;
    bool m_refuse = false;
    bool m_openNotice = true;
    bool m_closeNotice = true;
    bool m_keep = true;
    std::map<Call, int> m_failures;
    int m_backgroundOpen = WaveOutResult::Ok;
    std::vector<Call> m_calls;
    std::vector<char> m_played;
    Sink m_sink;
    std::vector<VirtualWaveOut*> m_devices;
    int m_opened = 0;
};

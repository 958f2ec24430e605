#include "platform/AlsaWaveOut.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kAlsaResultBase = 1000;
constexpr int kLostResultBase = 2000; // the PCM failed while playing
// A running PCM that takes no data for this long has stopped (a sound server that hangs).
constexpr auto kStallLimit = std::chrono::seconds(2);

int lostResult(int alsaError)
{
    return kLostResultBase - alsaError;
}

void silentAlsaError(const char*, int, const char*, int, const char*, ...)
{}

// The sample format of a wave format the devices can express, or UNKNOWN.
snd_pcm_format_t expressible(const TWaveFormat& f)
{
    if (f.wFormatTag != WAVE_FORMAT_PCM || f.nChannels == 0 || f.nSamplesPerSec == 0 ||
        f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8)
        return SND_PCM_FORMAT_UNKNOWN;
    if (f.wBitsPerSample == 8)
        return SND_PCM_FORMAT_U8;
    if (f.wBitsPerSample == 16)
        return SND_PCM_FORMAT_S16_LE;
    return SND_PCM_FORMAT_UNKNOWN;
}

// Checks (and with apply, sets) access, sample format, channels and rate.
int configure(snd_pcm_t* pcm, const TWaveFormat& f, bool apply, const AlsaWaveOutDevices::Timing& timing)
{
    const snd_pcm_format_t format = expressible(f);
    if (format == SND_PCM_FORMAT_UNKNOWN)
        return WaveOutResult::BadFormat;
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(pcm, hw) < 0)
        return WaveOutResult::BadFormat;
    if (!apply) {
        const bool ok = snd_pcm_hw_params_test_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) == 0 &&
                        snd_pcm_hw_params_test_format(pcm, hw, format) == 0 &&
                        snd_pcm_hw_params_test_channels(pcm, hw, f.nChannels) == 0 &&
                        snd_pcm_hw_params_test_rate(pcm, hw, f.nSamplesPerSec, 0) == 0;
        return ok ? WaveOutResult::Ok : WaveOutResult::BadFormat;
    }
    if (snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(pcm, hw, format) < 0 ||
        snd_pcm_hw_params_set_channels(pcm, hw, f.nChannels) < 0 ||
        snd_pcm_hw_params_set_rate(pcm, hw, f.nSamplesPerSec, 0) < 0)
        return WaveOutResult::BadFormat;
    unsigned period = timing.periodMicros;
    unsigned buffer = timing.bufferMicros;
    int dir = 0;
    snd_pcm_hw_params_set_period_time_near(pcm, hw, &period, &dir);
    dir = 0;
    snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &buffer, &dir);
    if (const int err = snd_pcm_hw_params(pcm, hw); err < 0)
        return AlsaWaveOutDevices::alsaResult(err);
    snd_pcm_uframes_t periodFrames = 0, bufferFrames = 0;
    snd_pcm_hw_params_get_period_size(hw, &periodFrames, nullptr);
    snd_pcm_hw_params_get_buffer_size(hw, &bufferFrames);
    snd_pcm_sw_params_t* sw;
    snd_pcm_sw_params_alloca(&sw);
    if (snd_pcm_sw_params_current(pcm, sw) == 0) {
        snd_pcm_sw_params_set_avail_min(pcm, sw, periodFrames);
        // Play only once the buffer is full (also after an underrun): the ring alone
        // holds less than the time another device's open may keep the refills waiting.
        snd_pcm_sw_params_set_start_threshold(pcm, sw, bufferFrames);
        snd_pcm_sw_params(pcm, sw);
    }
    return WaveOutResult::Ok;
}

} // namespace

// One open PCM and the thread that feeds it. All PCM calls are made on that thread and
// outside the lock: the caller's requests reach it through the lock and a wake-up
// descriptor, and the queued buffers' bytes are copied into the thread's own staging area
// under the lock (a memcpy), then written to the PCM without it. A buffer is done once its
// bytes are staged; its Done notice goes out on this thread, so an owner that refills and
// queues it again from the notice (the stream) pulls its source here, one thread per stream.
class AlsaWaveOut : public WaveOutHandle {
public:
    using OpenPcm = std::function<int(snd_pcm_t*& pcm)>;

    // Returns at once: the PCM is opened on the device thread, once that thread has asked
    // for its scheduling, so that the threads the ALSA plugin starts for the PCM (a sound
    // server's client thread) are scheduled like it, and so that no caller waits for a
    // sound server. Buffers written meanwhile wait; should the open fail, they come back
    // and every write is refused with the open's result.
    AlsaWaveOut(OpenPcm openPcm, const TWaveFormat& format, WaveOutCallback callback,
                std::shared_ptr<std::atomic<int>> underruns, std::function<void()> threadStarted)
        : m_frameBytes(format.nBlockAlign), m_callback(std::move(callback)),
          m_underruns(std::move(underruns)), m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        m_callback(WaveOutNotice::Open, nullptr);
        m_thread =
            std::thread([this, openPcm = std::move(openPcm), threadStarted = std::move(threadStarted)] {
                pthread_setname_np(pthread_self(), "zv-sound");
                threadStarted();
                snd_pcm_t* pcm = nullptr;
                const int r = openPcm(pcm);
                if (pcm) {
                    snd_pcm_uframes_t buffer = 0, period = 0;
                    snd_pcm_get_params(pcm, &buffer, &period);
                    m_periodFrames = std::max<snd_pcm_uframes_t>(period, 1);
                    m_stage.resize(std::max<snd_pcm_uframes_t>(buffer, period) * m_frameBytes);
                }
                std::vector<TWaveHdr*> done;
                {
                    std::lock_guard lock(m_mutex);
                    m_pcm = pcm;
                    if (r != WaveOutResult::Ok) {
                        m_failure = r;
                        m_openResult = r;
                        if (!m_closing)
                            takeQueue(done);
                        m_delivering = !done.empty();
                    }
                }
                deliver(done);
                run();
                m_finished = true;
            });
    }

    ~AlsaWaveOut() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        wake();
        if (m_thread.joinable())
            m_thread.join();
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }

    int prepare(TWaveHdr* hdr) override { return WaveHeaders::prepare(hdr); }
    int unprepare(TWaveHdr* hdr) override { return WaveHeaders::unprepare(hdr); }

    int write(TWaveHdr* hdr) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_closing)
                return WaveOutResult::InvalidHandle;
            if (m_failure != WaveOutResult::Ok)
                return m_failure;
            if (const int r = WaveHeaders::enqueue(hdr); r != WaveOutResult::Ok)
                return r;
            m_queue.push_back(hdr);
            if (!std::exchange(m_waitingForData, false))
                return WaveOutResult::Ok; // the device thread looks at the queue by itself
        }
        wake();
        return WaveOutResult::Ok;
    }

    int pause() override
    {
        std::lock_guard lock(m_mutex);
        m_paused = true;
        return WaveOutResult::Ok;
    }

    int restart() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_paused = false;
        }
        wake();
        return WaveOutResult::Ok;
    }

    // Hands the queued buffers back on the caller's thread, once the device thread has
    // delivered those it took off the queue; it drops what it staged and what the PCM
    // still holds before it stages anything queued later.
    int reset() override
    {
        std::vector<TWaveHdr*> done;
        {
            std::unique_lock lock(m_mutex);
            m_delivered.wait(lock, [this] { return !m_delivering; });
            if (m_closing)
                return WaveOutResult::Ok;
            takeQueue(done);
            m_dropPending = true;
        }
        wake();
        for (TWaveHdr* hdr : done)
            m_callback(WaveOutNotice::Done, hdr);
        return WaveOutResult::Ok;
    }

    // Sends the Close notice at once; the device thread then closes the PCM on its own
    // and tells nobody anything more.
    int close() override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_closing)
                return WaveOutResult::InvalidHandle;
            if (!m_queue.empty())
                return WaveOutResult::StillPlaying;
        }
        silence();
        m_callback(WaveOutNotice::Close, nullptr);
        return WaveOutResult::Ok;
    }

    // From now on no notice comes from the device thread, which closes the PCM and ends.
    void silence()
    {
        {
            std::unique_lock lock(m_mutex);
            m_delivered.wait(lock, [this] { return !m_delivering; });
            m_closing = true;
        }
        wake();
    }

    // The device thread has closed the PCM and ended.
    bool finished() const { return m_finished.load(); }

    int openResult() override
    {
        std::lock_guard lock(m_mutex);
        return m_openResult;
    }

    int position(uint64_t& bytes) override
    {
        std::lock_guard lock(m_mutex);
        bytes = m_bytesDone;
        return WaveOutResult::Ok;
    }

private:
    // What the device thread does next.
    enum class Step { Quit, Drop, Idle, Play };

    void wake()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }

    // Sends the Done notices of the buffers taken off the queue while m_delivering was set,
    // then lets a waiting reset go on.
    void deliver(std::vector<TWaveHdr*>& done)
    {
        if (done.empty())
            return;
        for (TWaveHdr* hdr : done)
            m_callback(WaveOutNotice::Done, hdr);
        done.clear();
        {
            std::lock_guard lock(m_mutex);
            m_delivering = false;
        }
        m_delivered.notify_all();
    }

    // Returns every queued buffer as done (lock held); the notices go out after unlocking.
    void takeQueue(std::vector<TWaveHdr*>& done)
    {
        for (TWaveHdr* hdr : m_queue) {
            WaveHeaders::markDone(hdr);
            done.push_back(hdr);
        }
        m_queue.clear();
        m_offset = 0;
    }

    // The PCM cannot play on: every queued buffer goes back, and every later write is
    // refused with the reason (lock held).
    void fail(int alsaError, std::vector<TWaveHdr*>& done)
    {
        m_failure = lostResult(alsaError);
        takeQueue(done);
        m_delivering = !done.empty();
    }

    void failNow(int alsaError)
    {
        std::vector<TWaveHdr*> done;
        {
            std::lock_guard lock(m_mutex);
            fail(alsaError, done);
        }
        deliver(done);
        m_staged = m_written = 0;
    }

    // Copies queued bytes behind what is staged, up to frames in all (lock held); the
    // buffers emptied are done. Returns whether anything was copied.
    bool stage(snd_pcm_uframes_t frames, std::vector<TWaveHdr*>& done)
    {
        const size_t want = std::min<size_t>(frames * m_frameBytes, m_stage.size());
        const size_t from = m_staged;
        while (m_staged < want && !m_queue.empty()) {
            TWaveHdr* hdr = m_queue.front();
            const uint32_t left = hdr->dwBufferLength > m_offset ? hdr->dwBufferLength - m_offset : 0;
            const size_t n = std::min<size_t>((left / m_frameBytes) * m_frameBytes, want - m_staged);
            std::memcpy(m_stage.data() + m_staged, hdr->lpData + m_offset, n);
            m_staged += n;
            m_offset += static_cast<uint32_t>(n);
            if (hdr->dwBufferLength - m_offset >= m_frameBytes)
                break; // the stage is full
            m_queue.pop_front();
            m_offset = 0;
            m_bytesDone += hdr->dwBufferLength;
            WaveHeaders::markDone(hdr);
            done.push_back(hdr);
        }
        m_delivering = !done.empty();
        return m_staged > from || !done.empty();
    }

    // Fills the stage with up to frames from the queue, handing each emptied buffer back
    // (its owner may queue it again at once, from the notice).
    void fillStage(snd_pcm_uframes_t frames)
    {
        std::vector<TWaveHdr*> done;
        for (;;) {
            bool copied;
            {
                std::lock_guard lock(m_mutex);
                if (m_closing || m_dropPending || m_paused || m_failure != WaveOutResult::Ok)
                    return;
                copied = stage(frames, done);
            }
            deliver(done);
            if (!copied || m_staged >= frames * m_frameBytes)
                return;
        }
    }

    // Waits for the wake-up descriptor, and with pcm also for room in the PCM (at most
    // 200 ms, so that a PCM that takes nothing is found).
    void wait(bool pcm)
    {
        std::vector<pollfd> fds(1);
        fds[0] = {m_wakeFd, POLLIN, 0};
        if (pcm) {
            const int count = snd_pcm_poll_descriptors_count(m_pcm);
            if (count > 0) {
                fds.resize(1 + static_cast<size_t>(count));
                snd_pcm_poll_descriptors(m_pcm, fds.data() + 1, static_cast<unsigned>(count));
            }
        }
        ::poll(fds.data(), fds.size(), pcm ? 200 : -1);
        if (fds[0].revents & POLLIN) {
            uint64_t value;
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &value, sizeof value);
        }
        if (fds.size() > 1) {
            unsigned short revents = 0;
            snd_pcm_poll_descriptors_revents(m_pcm, fds.data() + 1, static_cast<unsigned>(fds.size() - 1),
                                             &revents);
        }
    }

    Step next()
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return Step::Quit;
        if (std::exchange(m_dropPending, false))
            return Step::Drop;
        if (m_paused || m_failure != WaveOutResult::Ok || !m_pcm)
            return Step::Idle;
        if (m_staged == 0 && m_queue.empty()) {
            m_waitingForData = true; // the next write wakes the thread
            return Step::Idle;
        }
        return Step::Play;
    }

    // A PCM error met while playing: an underrun is counted and recovered from; anything
    // that cannot be recovered from ends the playing. Returns false then.
    bool recover(int err)
    {
        if (err == -EPIPE)
            m_underruns->fetch_add(1);
        if (snd_pcm_recover(m_pcm, err, 1) < 0) {
            failNow(err); // the device or the server is gone
            return false;
        }
        return true;
    }

    // One look at the PCM: stage a period's worth (or more) when it has room for it (any
    // room while it fills up to its start), write what is staged, or wait for room.
    void play()
    {
        if (m_written == m_staged) {
            m_staged = m_written = 0;
            const snd_pcm_sframes_t avail = snd_pcm_avail_update(m_pcm);
            if (avail < 0) {
                recover(static_cast<int>(avail));
                return;
            }
            // A PCM that has not started (or restarts after an underrun) starts only once
            // its buffer is full: it takes whatever room it has, down to the last frame.
            const bool running = snd_pcm_state(m_pcm) == SND_PCM_STATE_RUNNING;
            if (avail == 0 || (running && static_cast<snd_pcm_uframes_t>(avail) < m_periodFrames)) {
                waitForRoom();
                return;
            }
            fillStage(static_cast<snd_pcm_uframes_t>(avail));
            if (m_staged == 0)
                return;
        }
        const snd_pcm_uframes_t frames = (m_staged - m_written) / m_frameBytes;
        const snd_pcm_sframes_t n = snd_pcm_writei(m_pcm, m_stage.data() + m_written, frames);
        if (n == -EAGAIN) {
            waitForRoom();
        } else if (n < 0) {
            recover(static_cast<int>(n));
        } else {
            m_written += static_cast<size_t>(n) * m_frameBytes;
            m_lastProgress = std::chrono::steady_clock::now();
        }
    }

    void waitForRoom()
    {
        if (std::chrono::steady_clock::now() - m_lastProgress > kStallLimit) {
            failNow(-ETIMEDOUT);
            return;
        }
        wait(true);
    }

    void run()
    {
        for (;;) {
            switch (next()) {
            case Step::Quit:
                if (m_pcm) {
                    snd_pcm_drop(m_pcm);
                    snd_pcm_close(m_pcm);
                }
                return;
            case Step::Drop: // after a reset; no buffer is involved
                m_staged = m_written = 0;
                if (m_pcm) {
                    snd_pcm_drop(m_pcm);
                    snd_pcm_prepare(m_pcm);
                }
                break;
            case Step::Idle:
                wait(false);
                m_lastProgress = std::chrono::steady_clock::now();
                break;
            case Step::Play:
                play();
                break;
            }
        }
    }

    snd_pcm_t* m_pcm = nullptr; // set by the device thread once opened; null when that failed
    int m_openResult = WaveOutResult::Ok;
    const uint32_t m_frameBytes;
    const WaveOutCallback m_callback;
    const std::shared_ptr<std::atomic<int>> m_underruns;
    const int m_wakeFd;
    std::mutex m_mutex;
    std::condition_variable m_delivered;
    std::deque<TWaveHdr*> m_queue;
    uint32_t m_offset = 0; // bytes of the front buffer already staged
    uint64_t m_bytesDone = 0;
    bool m_paused = false;
    bool m_closing = false;
    bool m_dropPending = false;    // a reset has handed the queue back; the PCM is still to drop
    bool m_delivering = false;     // the device thread is sending Done notices
    bool m_waitingForData = false; // the device thread waits for a write
    std::atomic<bool> m_finished{false};
    int m_failure = WaveOutResult::Ok;
    // The device thread's own.
    std::vector<char> m_stage; // bytes taken from the queue for the PCM
    size_t m_staged = 0;       // bytes in the stage
    size_t m_written = 0;      // of which the PCM has taken these
    snd_pcm_uframes_t m_periodFrames = 1;
    std::chrono::steady_clock::time_point m_lastProgress = std::chrono::steady_clock::now();
    std::thread m_thread;
};

namespace {

// What the owner holds: when it lets go, the device goes quiet and is handed to the set,
// which keeps it until its thread has closed the PCM, so nobody waits for that.
class AlsaHandle : public WaveOutHandle {
public:
    AlsaHandle(std::unique_ptr<AlsaWaveOut> device, std::function<void(std::unique_ptr<AlsaWaveOut>)> retire)
        : m_device(std::move(device)), m_retire(std::move(retire))
    {}
    ~AlsaHandle() override
    {
        m_device->silence();
        m_retire(std::move(m_device));
    }
    int prepare(TWaveHdr* hdr) override { return m_device->prepare(hdr); }
    int unprepare(TWaveHdr* hdr) override { return m_device->unprepare(hdr); }
    int write(TWaveHdr* hdr) override { return m_device->write(hdr); }
    int pause() override { return m_device->pause(); }
    int restart() override { return m_device->restart(); }
    int reset() override { return m_device->reset(); }
    int close() override { return m_device->close(); }
    int position(uint64_t& bytes) override { return m_device->position(bytes); }
    int openResult() override { return m_device->openResult(); }

private:
    std::unique_ptr<AlsaWaveOut> m_device;
    const std::function<void(std::unique_ptr<AlsaWaveOut>)> m_retire;
};

} // namespace

AlsaWaveOutDevices::~AlsaWaveOutDevices()
{
    std::lock_guard lock(m_retiredMutex);
    m_retired.clear(); // each waits for its thread
}

void AlsaWaveOutDevices::retire(std::unique_ptr<AlsaWaveOut> device)
{
    std::lock_guard lock(m_retiredMutex);
    std::erase_if(m_retired, [](const auto& d) { return d->finished(); });
    m_retired.push_back(std::move(device));
}

AlsaWaveOutDevices::AlsaWaveOutDevices(QByteArray pcmName, Timing timing)
    : m_pcmName(std::move(pcmName)), m_timing(timing)
{
    snd_lib_error_set_handler(&silentAlsaError);
}

int AlsaWaveOutDevices::alsaResult(int alsaError)
{
    return kAlsaResultBase - alsaError;
}

int AlsaWaveOutDevices::deviceCount()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_found)
            return 1;
    }
    // ALSA reads its configuration once, and a sound server's part of it only when the
    // server runs at that moment: read afresh, "default" reaches a server started since.
    // No PCM of this set is open while none has been found.
    snd_config_update_free_global();
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, m_pcmName.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return 0;
    // What the device can play, so that a query need not open it again.
    Capabilities caps;
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(pcm, hw) >= 0 &&
        snd_pcm_hw_params_test_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) == 0 &&
        snd_pcm_hw_params_get_channels_min(hw, &caps.channelsMin) == 0 &&
        snd_pcm_hw_params_get_channels_max(hw, &caps.channelsMax) == 0 &&
        snd_pcm_hw_params_get_rate_min(hw, &caps.rateMin, nullptr) == 0 &&
        snd_pcm_hw_params_get_rate_max(hw, &caps.rateMax, nullptr) == 0) {
        caps.u8 = snd_pcm_hw_params_test_format(pcm, hw, SND_PCM_FORMAT_U8) == 0;
        caps.s16 = snd_pcm_hw_params_test_format(pcm, hw, SND_PCM_FORMAT_S16_LE) == 0;
        caps.known = true;
    }
    snd_pcm_close(pcm);
    std::lock_guard lock(m_mutex);
    m_found = true;
    m_caps = caps;
    return 1;
}

int AlsaWaveOutDevices::caps(int deviceId, WaveOutCaps& caps)
{
    if (deviceId < -1 || deviceId >= deviceCount())
        return WaveOutResult::BadDeviceId;
    caps.productName = QStringLiteral("ALSA %1").arg(QString::fromUtf8(m_pcmName));
    caps.driverVersion = SND_LIB_VERSION;
    return WaveOutResult::Ok;
}

int AlsaWaveOutDevices::openConfigured(int deviceId, const TWaveFormat& format, bool apply, void*& pcmOut)
{
    if (deviceId < -1 || deviceId > 0)
        return WaveOutResult::BadDeviceId;
    snd_pcm_t* pcm = nullptr;
    if (const int err = snd_pcm_open(&pcm, m_pcmName.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        err < 0)
        return alsaResult(err);
    if (const int r = configure(pcm, format, apply, m_timing); r != WaveOutResult::Ok || !apply) {
        snd_pcm_close(pcm);
        return r;
    }
    pcmOut = pcm;
    return WaveOutResult::Ok;
}

int AlsaWaveOutDevices::query(int deviceId, const TWaveFormat& format)
{
    const auto same = [&format](const TWaveFormat& f) { return std::memcmp(&f, &format, sizeof f) == 0; };
    if (deviceId >= -1 && deviceId <= 0 && deviceCount() > 0) {
        std::lock_guard lock(m_mutex);
        if (m_caps.known) {
            const snd_pcm_format_t f = expressible(format);
            const bool ok =
                (f == SND_PCM_FORMAT_U8 && m_caps.u8) || (f == SND_PCM_FORMAT_S16_LE && m_caps.s16);
            return ok && format.nChannels >= m_caps.channelsMin && format.nChannels <= m_caps.channelsMax &&
                           format.nSamplesPerSec >= m_caps.rateMin && format.nSamplesPerSec <= m_caps.rateMax
                       ? WaveOutResult::Ok
                       : WaveOutResult::BadFormat;
        }
        if (std::any_of(m_accepted.begin(), m_accepted.end(), same))
            return WaveOutResult::Ok;
    }
    void* unused = nullptr;
    const int r = openConfigured(deviceId, format, false, unused);
    if (r == WaveOutResult::Ok) {
        std::lock_guard lock(m_mutex);
        m_accepted.push_back(format);
    }
    return r;
}

int AlsaWaveOutDevices::open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
                             std::unique_ptr<WaveOutHandle>& handle)
{
    if (deviceId < -1 || deviceId > 0)
        return WaveOutResult::BadDeviceId;
    auto openPcm = [this, deviceId, format](snd_pcm_t*& pcm) {
        void* opened = nullptr;
        const int r = openConfigured(deviceId, format, true, opened);
        pcm = static_cast<snd_pcm_t*>(opened);
        return r;
    };
    auto device = std::make_unique<AlsaWaveOut>(std::move(openPcm), format, std::move(callback), m_underruns,
                                                [this] { m_realtime.promoteCurrentThread(); });
    handle = std::make_unique<AlsaHandle>(std::move(device),
                                          [this](std::unique_ptr<AlsaWaveOut> d) { retire(std::move(d)); });
    return WaveOutResult::Ok;
}

QString AlsaWaveOutDevices::errorText(int result)
{
    if (result == lostResult(-ETIMEDOUT))
        return QStringLiteral("The sound output \"%1\" stopped taking data.")
            .arg(QString::fromUtf8(m_pcmName));
    if (result > kLostResultBase)
        return QStringLiteral("The sound output \"%1\" stopped: %2.")
            .arg(QString::fromUtf8(m_pcmName), QString::fromUtf8(snd_strerror(kLostResultBase - result)));
    if (result > kAlsaResultBase)
        return QString::fromUtf8(snd_strerror(kAlsaResultBase - result));
    return WaveOutDeviceSet::errorText(result);
}

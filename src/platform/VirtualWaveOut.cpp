/*
 * A wave-output device set without hardware. The set keeps its knobs, call log, played bytes and
 * list of open devices under one mutex. Each device keeps its queue and its pause, quit and close
 * flags under a mutex of its own. Buffers go from write() into a device's queue and out through
 * finish(), which passes their bytes to the set's consume() before marking them done and calling
 * the owner back. With threaded pacing a per-device thread drains the queue; with manual pacing
 * playNext() does it on the caller's thread. The set calls into a device only outside its own
 * lock.
 */
#include "platform/VirtualWaveOut.h"

#include <algorithm>
#include <chrono>

using Clock = std::chrono::steady_clock;

// ---- the set ----

VirtualWaveOutDevices::VirtualWaveOutDevices(Pacing pacing, int deviceCount)
    : m_pacing(pacing), m_count(deviceCount)
{}

VirtualWaveOutDevices::~VirtualWaveOutDevices() = default;

int VirtualWaveOutDevices::deviceCount()
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

int VirtualWaveOutDevices::caps(int deviceId, WaveOutCaps& caps)
{
    std::lock_guard lock(m_mutex);
    // -1, the default device, passes even when the count is 0.
    if (deviceId < -1 || deviceId >= m_count)
        return WaveOutResult::BadDeviceId;
    // The default device (-1) is named as device 0.
    caps.productName = QStringLiteral("Virtual wave output %1").arg(std::max(deviceId, 0));
    caps.driverVersion = 0x0100;
    return WaveOutResult::Ok;
}

int VirtualWaveOutDevices::query(int deviceId, const TWaveFormat& format)
{
    std::lock_guard lock(m_mutex);
    if (deviceId < -1 || deviceId >= m_count)
        return WaveOutResult::BadDeviceId;
    // Passes only PCM with 8 or 16 bits, one or two channels and a positive sample rate.
    const bool pcm = format.wFormatTag == WAVE_FORMAT_PCM &&
                     (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) && format.nChannels >= 1 &&
                     format.nChannels <= 2 && format.nSamplesPerSec > 0;
    return (pcm && !m_refuse) ? WaveOutResult::Ok : WaveOutResult::BadFormat;
}

int VirtualWaveOutDevices::open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
                                std::unique_ptr<WaveOutHandle>& handle)
{
    // query() runs first, so a bad id or format is returned without an Open entry in the call log;
    // only fails() records the call.
    if (const int r = query(deviceId, format); r != WaveOutResult::Ok)
        return r;
    if (const int r = fails(Call::Open); r != WaveOutResult::Ok)
        return r;
    int serial;
    {
        std::lock_guard lock(m_mutex);
        // Serials count every open ever made, so a device opened after a close gets a new number,
        // not the freed one.
        serial = m_opened++;
    }
    // A threaded device announces Open from its own thread when that thread starts. A manual one
    // announces it here, on the caller's thread, before open() returns.
    const bool threaded = m_pacing == Pacing::RealTime || m_pacing == Pacing::AsFastAsPulled;
    auto device = std::make_unique<VirtualWaveOut>(*this, serial, format, std::move(callback), m_pacing);
    {
        std::lock_guard lock(m_mutex);
        // Registered before the handle is handed out, so device() and the set's playNext() see it
        // at once.
        m_devices.push_back(device.get());
    }
    if (!threaded)
        device->announceOpen();
    handle = std::move(device);
    return WaveOutResult::Ok;
}

void VirtualWaveOutDevices::setDeviceCount(int count)
{
    std::lock_guard lock(m_mutex);
    m_count = count;
}

void VirtualWaveOutDevices::setRefuseFormats(bool refuse)
{
    std::lock_guard lock(m_mutex);
    m_refuse = refuse;
}

void VirtualWaveOutDevices::setNoticesSent(bool open, bool close)
{
    std::lock_guard lock(m_mutex);
    m_openNotice = open;
    m_closeNotice = close;
}

void VirtualWaveOutDevices::failCall(Call call, int result)
{
    std::lock_guard lock(m_mutex);
    // A later failCall for the same kind replaces the earlier result. The kind keeps failing until
    // clearFailures().
    m_failures[call] = result;
}

void VirtualWaveOutDevices::clearFailures()
{
    std::lock_guard lock(m_mutex);
    m_failures.clear();
    // Also ends an injected background-open failure.
    m_backgroundOpen = WaveOutResult::Ok;
}

void VirtualWaveOutDevices::failBackgroundOpen(int result)
{
    std::lock_guard lock(m_mutex);
    m_backgroundOpen = result;
}

void VirtualWaveOutDevices::setSink(Sink sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

void VirtualWaveOutDevices::setKeepPlayed(bool keep)
{
    std::lock_guard lock(m_mutex);
    m_keep = keep;
}

VirtualWaveOut* VirtualWaveOutDevices::device()
{
    std::lock_guard lock(m_mutex);
    // The last entry is the latest open that is still open, because open() appends and closed()
    // erases.
    return m_devices.empty() ? nullptr : m_devices.back();
}

int VirtualWaveOutDevices::openDevices() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_devices.size());
}

std::vector<VirtualWaveOutDevices::Call> VirtualWaveOutDevices::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void VirtualWaveOutDevices::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::vector<char> VirtualWaveOutDevices::played() const
{
    std::lock_guard lock(m_mutex);
    return m_played;
}

void VirtualWaveOutDevices::clearPlayed()
{
    std::lock_guard lock(m_mutex);
    m_played.clear();
}

int VirtualWaveOutDevices::playNext(int count)
{
    VirtualWaveOut* d = device();
    return d ? d->playNext(count) : 0;
}

int VirtualWaveOutDevices::fails(Call call)
{
    std::lock_guard lock(m_mutex);
    // Every checked call is logged, whether it fails or not, before the injected result is looked
    // up.
    m_calls.push_back(call);
    const auto it = m_failures.find(call);
    return it == m_failures.end() ? WaveOutResult::Ok : it->second;
}

void VirtualWaveOutDevices::consume(int serial, const char* data, size_t size)
{
    std::lock_guard lock(m_mutex);
    // Runs under the set's mutex, so plays from several devices reach m_played and the sink one at
    // a time. A sink must not call back into a set method that takes this lock.
    if (m_keep)
        m_played.insert(m_played.end(), data, data + size);
    if (m_sink)
        m_sink(serial, data, size);
}

void VirtualWaveOutDevices::closed(VirtualWaveOut* device)
{
    std::lock_guard lock(m_mutex);
    // Erases by pointer. Both close() and the destructor call this, and the second call finds
    // nothing to erase.
    std::erase(m_devices, device);
}

// ---- one device ----

VirtualWaveOut::VirtualWaveOut(VirtualWaveOutDevices& set, int serial, const TWaveFormat& format,
                               WaveOutCallback callback, VirtualPacing pacing)
    : m_set(set), m_serial(serial), m_format(format), m_callback(std::move(callback))
{
    using Pacing = VirtualPacing;
    // The thread is started in the constructor body, after every member is built, so run() finds
    // them ready.
    if (pacing == Pacing::RealTime || pacing == Pacing::AsFastAsPulled)
        m_thread = std::thread([this, pacing] { run(pacing == Pacing::RealTime); });
}

VirtualWaveOut::~VirtualWaveOut()
{
    {
        std::lock_guard lock(m_mutex);
        // Quit is set under the lock, so a waiting run() cannot miss it between its predicate
        // check and its sleep.
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_set.closed(this);
}

void VirtualWaveOut::announceOpen()
{
    bool send;
    {
        std::lock_guard lock(m_set.m_mutex);
        // The knob is read at the moment of the notice. The set's lock is released before the
        // callback, so the owner may call into the set from it.
        send = m_set.m_openNotice;
    }
    if (send)
        m_callback(WaveOutNotice::Open, nullptr);
}

void VirtualWaveOut::announceClose()
{
    bool send;
    {
        std::lock_guard lock(m_set.m_mutex);
        send = m_set.m_closeNotice;
    }
    if (send)
        m_callback(WaveOutNotice::Close, nullptr);
}

int VirtualWaveOut::prepare(TWaveHdr* hdr)
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Prepare); r != WaveOutResult::Ok)
        return r;
    return WaveHeaders::prepare(hdr);
}

int VirtualWaveOut::unprepare(TWaveHdr* hdr)
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Unprepare); r != WaveOutResult::Ok)
        return r;
    return WaveHeaders::unprepare(hdr);
}

int VirtualWaveOut::write(TWaveHdr* hdr)
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Write); r != WaveOutResult::Ok)
        return r;
    // While a background-open failure is injected, every write is refused with that code after the
    // call has been logged.
    if (const int r = openResult(); r != WaveOutResult::Ok)
        return r;
    {
        std::lock_guard lock(m_mutex);
        // Checked under the lock, so a write racing close() either lands first, making close()
        // answer StillPlaying, or is refused here.
        if (m_closed)
            return WaveOutResult::InvalidHandle;
        if (const int r = WaveHeaders::enqueue(hdr); r != WaveOutResult::Ok)
            return r;
        m_queue.push_back(hdr);
    }
    // Notifies after the lock is released, so the woken device thread can take it at once.
    m_wake.notify_all();
    return WaveOutResult::Ok;
}

int VirtualWaveOut::pause()
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Pause); r != WaveOutResult::Ok)
        return r;
    std::lock_guard lock(m_mutex);
    // Only the flag is set. In RealTime pacing, a buffer waiting out its time is abandoned and
    // timed again in full after restart().
    m_paused = true;
    return WaveOutResult::Ok;
}

int VirtualWaveOut::restart()
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Restart); r != WaveOutResult::Ok)
        return r;
    {
        std::lock_guard lock(m_mutex);
        m_paused = false;
    }
    m_wake.notify_all();
    return WaveOutResult::Ok;
}

int VirtualWaveOut::reset()
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Reset); r != WaveOutResult::Ok)
        return r;
    std::deque<TWaveHdr*> returned;
    {
        // A buffer the device thread is handing back comes back before this reset returns.
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_playing; });
        // Swapping takes the whole queue at once. The headers are marked done under the lock, and
        // their Done notices go out after it is released, in queue order.
        returned.swap(m_queue);
        for (TWaveHdr* hdr : returned)
            WaveHeaders::markDone(hdr);
    }
    m_wake.notify_all();
    for (TWaveHdr* hdr : returned)
        m_callback(WaveOutNotice::Done, hdr);
    return WaveOutResult::Ok;
}

int VirtualWaveOut::close()
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Close); r != WaveOutResult::Ok)
        return r;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return WaveOutResult::InvalidHandle;
        // A buffer that is being handed back has already left the queue, so it does not hold up
        // close().
        if (!m_queue.empty())
            return WaveOutResult::StillPlaying;
        m_closed = true;
        m_quit = true;
    }
    m_wake.notify_all();
    // Only a threaded device has a joinable thread; a manual one sends Close here, on the caller's
    // thread.
    if (m_thread.joinable()) {
        m_thread.join(); // the device thread sends the Close notice on its way out
    } else {
        announceClose();
    }
    m_set.closed(this);
    return WaveOutResult::Ok;
}

int VirtualWaveOut::openResult()
{
    std::lock_guard lock(m_set.m_mutex);
    return m_set.m_backgroundOpen;
}

int VirtualWaveOut::position(uint64_t& bytes)
{
    if (const int r = m_set.fails(VirtualWaveOutDevices::Call::Position); r != WaveOutResult::Ok)
        return r;
    std::lock_guard lock(m_mutex);
    // The sum of the lengths of the buffers played through finish(); buffers returned by reset()
    // add nothing.
    bytes = m_position;
    return WaveOutResult::Ok;
}

int VirtualWaveOut::queued() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_queue.size());
}

bool VirtualWaveOut::paused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

int VirtualWaveOut::playNext(int count)
{
    int played = 0;
    while (played < count) {
        TWaveHdr* hdr;
        {
            std::lock_guard lock(m_mutex);
            // Stops early on a pause or an empty queue, so the result can be less than count. Each
            // buffer is finished outside the lock, so a buffer queued from inside a Done can be
            // played by this same call.
            if (m_paused || m_queue.empty())
                break;
            hdr = m_queue.front();
            m_queue.pop_front();
        }
        finish(hdr);
        ++played;
    }
    return played;
}

void VirtualWaveOut::finish(TWaveHdr* hdr)
{
    // The bytes are recorded before the owner learns the buffer is done and may refill it.
    m_set.consume(m_serial, hdr->lpData, hdr->dwBufferLength);
    {
        std::lock_guard lock(m_mutex);
        m_position += hdr->dwBufferLength;
    }
    WaveHeaders::markDone(hdr);
    m_callback(WaveOutNotice::Done, hdr);
}

void VirtualWaveOut::run(bool realTime)
{
    announceOpen();
    Clock::time_point due = Clock::now();
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Sleeps until there is a buffer and playback is not paused, or until asked to quit.
        m_wake.wait(lock, [this] { return m_quit || (!m_paused && !m_queue.empty()); });
        if (m_quit)
            break;
        TWaveHdr* hdr = m_queue.front();
        if (realTime) {
            // Example: 4410 bytes at 44100 bytes per second last 0.1 s. When nAvgBytesPerSec is 0,
            // the buffer plays at once.
            const double seconds =
                m_format.nAvgBytesPerSec ? double(hdr->dwBufferLength) / m_format.nAvgBytesPerSec : 0.0;
            // Each deadline follows on from the previous one, so back-to-back buffers keep a
            // steady pace. After an idle gap, max() starts from now instead of playing the backlog
            // all at once.
            due = std::max(due, Clock::now()) +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            const bool interrupted = m_wake.wait_until(lock, due, [this, hdr] {
                // A changed front means reset() took this buffer; a new one may have been queued
                // since.
                return m_quit || m_paused || m_queue.empty() || m_queue.front() != hdr;
            });
            if (interrupted) {
                due = Clock::now();
                continue; // reset, pause or close: the buffer is not played (or played again)
            }
        }
        m_queue.pop_front();
        // Marks the popped buffer as in flight, so reset() waits for its Done.
        m_playing = true;
        lock.unlock();
        finish(hdr);
        lock.lock();
        m_playing = false;
        // Wakes a reset() that is waiting for the handed-back buffer.
        m_wake.notify_all();
    }
    // Only close() sets m_closed, so a device destroyed without close() sends no Close notice.
    const bool announce = m_closed;
    lock.unlock();
    if (announce)
        announceClose();
}

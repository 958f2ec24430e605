/*
 * Plays the chain's data on a wave-out device through a ring of up to FNumBuffers buffers. Start
 * fills and queues the ring on the owner's thread. DeviceNotice, on the device's thread, then
 * counts each buffer handed back and refills it while feeding is on. Open polls through FSleep for
 * the device's Open notice, and DoClose polls for its Close notice. FState is atomic because both
 * threads read it, FailNotice reaches HandleFailure through the Dispatcher, and errors go through
 * Error, whose throw the catch blocks answer by closing; Close itself never throws.
 */
#include "signal/TMMWaveOut.h"

#include "controls/Dispatcher.h"
#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

#include <algorithm>
#include <new>
#include <thread>

const QEvent::Type TMMWaveOut::FailNotice = NoticeWindow::registerKind();

namespace {

// The bookkeeping in front of each buffer's data.
constexpr size_t kHeaderBytes = 64;
// The first 64 bytes of each ring block hold its header and the data follows; the assert keeps the
// header within that room.
static_assert(sizeof(TWaveHdr) <= kHeaderBytes);

const std::string kOpen = "WaveOutOpen:\n\r";
const std::string kUnknownError = "Specified error number is out of range (unknown error)";

} // namespace

// A notice posted to the stream, on the thread that created it: a refill on the device's
// thread met an error.
void TMMWaveOut::Notice(QEvent::Type kind, uint64_t run)
{
    // Other kinds are ignored; the failure is passed on with the run it was posted with.
    if (kind == FailNotice)
        FDispatcher.run([this, run] { HandleFailure(run); });
}

TMMWaveOut::TMMWaveOut(WaveOutDeviceSet& devices, Dispatcher& dispatcher, PollSleep sleep)
    : FDevices(devices), FDispatcher(dispatcher), FSleep(std::move(sleep)),
      FHandle(std::make_unique<NoticeWindow>([this](QEvent::Type kind, uint64_t run) { Notice(kind, run); }))
{
    // Without an injected sleep, polling blocks the calling thread for real milliseconds.
    if (!FSleep)
        FSleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    FProductName = QStringLiteral("No wave audio playing device found");
    WaveOutCaps caps;
    // Caps are read for the starting FDeviceID only when a device exists; otherwise the no-device
    // name stays.
    if (FDevices.deviceCount() > 0 && FDevices.caps(FDeviceID, caps) == WaveOutResult::Ok) {
        FProductName = caps.productName;
        FDriverVersion = caps.driverVersion;
    }
}

TMMWaveOut::~TMMWaveOut()
{
    // FDestroying keeps OnStop and OnClose from firing during the close below.
    FDestroying = true;
    Close();
    FHWaveOut.reset();
    FHandle.reset();
}

void TMMWaveOut::Error(const std::string& message)
{
    if (OnError)
        OnError(*this, message);
    throw EMMWaveOutError(message);
}

std::string TMMWaveOut::DeviceError(const char* operation, int result)
{
    // The device's text is cut to 255 characters; an empty text falls back to the generic
    // unknown-error message.
    QString text = FDevices.errorText(result).left(255);
    return std::string(operation) + ":\n\r" + (text.isEmpty() ? kUnknownError : text.toStdString());
}

// A refused write; a device that opens in the background refuses writes once its open
// has failed, and that is what the error names then.
std::string TMMWaveOut::WriteError(int result)
{
    if (const int open = FHWaveOut->openResult(); open != WaveOutResult::Ok)
        return DeviceError("WaveOutOpen", open);
    return DeviceError("WaveOutWrite", result);
}

bool TMMWaveOut::DeviceOpen() const
{
    // Any of a device handle, a state other than Closed or the base's IsOpen counts as open, so
    // the setters refuse changes during a half-done open or close.
    return FHWaveOut || FState.load() != StreamState::Closed || IsOpen();
}

bool TMMWaveOut::WaitFor(const std::function<bool()>& done, int polls)
{
    // done is checked before each sleep, so 500 polls means up to 501 checks and about 5 s of 10
    // ms sleeps; a condition already true returns without sleeping.
    for (int i = 0;; ++i) {
        if (done())
            return true;
        if (i >= polls)
            return false;
        FSleep(10);
    }
}

uint64_t TMMWaveOut::BytesPlayed() const
{
    // Read under DataSection, the lock Start takes to reset the count.
    std::lock_guard lock(DataSection);
    return FBytesPlayed;
}

// ---- properties ----

void TMMWaveOut::SetNumBuffers(int aValue)
{
    // Below 2 is ignored, above MaxBuffers clamped, and a real change while open throws.
    if (aValue < 2)
        return;
    aValue = std::min(aValue, MaxBuffers);
    if (aValue == FNumBuffers)
        return;
    if (DeviceOpen())
        Error("Change to property while device was open");
    FNumBuffers = aValue;
}

void TMMWaveOut::SetBufferSize(int aValue)
{
    aValue = std::max(aValue, 32);
    if (aValue == RequestedBufferSize())
        return;
    if (DeviceOpen())
        Error("Change to property while device was open");
    // Pooled blocks were sized for the old buffer size, so the pool is discarded.
    FAllocator.Discard();
    TMMCustomSoundComponent::SetBufferSize(aValue);
}

void TMMWaveOut::SetDeviceID(int aValue)
{
    if (aValue == FDeviceID)
        return;
    if (DeviceOpen())
        Error("Change to property while device was open");
    FProductName = QStringLiteral("No wave audio playing device found");
    FDriverVersion = 0;
    const int count = FDevices.deviceCount();
    // -1 is accepted along with 0..count-1; any other id becomes -2, which Open rejects: with 2
    // devices, 5 gives -2.
    if (count > 0 && aValue >= -1 && aValue < count) {
        WaveOutCaps caps;
        if (FDevices.caps(aValue, caps) == WaveOutResult::Ok) {
            FProductName = caps.productName;
            FDriverVersion = caps.driverVersion;
        }
        FDeviceID = aValue;
    } else {
        FDeviceID = -2;
    }
}

void TMMWaveOut::SetPWaveFormat(const TWaveFormat* aValue)
{
    // Closes unconditionally, even when the format is the same.
    Close();
    TMMCustomSoundComponent::SetPWaveFormat(aValue);
}

bool TMMWaveOut::QueryDevice(int aDeviceID, const TWaveFormat* pwfx)
{
    // Pointer and range are checked before the device set is asked, so -2 returns false without a
    // query.
    return pwfx && aDeviceID >= -1 && aDeviceID < FDevices.deviceCount() &&
           FDevices.query(aDeviceID, *pwfx) == WaveOutResult::Ok;
}

// ---- open ----

void TMMWaveOut::Open()
{
    if (FDevices.deviceCount() <= 0)
        Error("No wave audio playing device found");
    if (FDeviceID == -2)
        Error("Invalid DeviceID");
    // An open device is closed first; if it is still open or a close is under way, Open returns
    // without opening.
    if (DeviceOpen()) {
        Close();
        if (DeviceOpen() || FClosing)
            return;
    }
    FClosing = false;
    // A false ChainInitialize ends Open without an error.
    if (!ChainInitialize())
        return;
    if (!PWaveFormat())
        Error(kOpen + "Invalid wave format");
    try {
        if (!QueryDevice(FDeviceID, PWaveFormat()))
            Error(kOpen + "The actual device can''t play this format");
        FHWaveOut.reset();
        ChainOpened();
        // The device's notices arrive in DeviceNotice on its thread; the new handle is written
        // into FHWaveOut.
        const int r = FDevices.open(
            FDeviceID, *PWaveFormat(), [this](WaveOutNotice n, TWaveHdr* h) { DeviceNotice(n, h); },
            FHWaveOut);
        if (r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutOpen", r));
        // The open completes only once DeviceNotice has seen the Open notice, after up to about 5
        // s of polling.
        if (!WaitFor([this] { return FAnnounced.load(); }, 500))
            Error(kOpen + "Unable to open device");
        FState.store(StreamState::Open);
        if (OnOpen)
            OnOpen(*this);
    } catch (...) {
        // Close undoes the chain and any device handle before the exception reaches the caller.
        Close();
        throw;
    }
}

// ---- the device's thread ----

void TMMWaveOut::DeviceNotice(WaveOutNotice notice, TWaveHdr* hdr)
{
    switch (notice) {
    case WaveOutNotice::Open:
        FAnnounced.store(true);
        break;
    case WaveOutNotice::Close:
        FAnnounced.store(false);
        break;
    case WaveOutNotice::Done:
        // The buffer is counted back before a refill can queue it again, matching QueueBuffer's
        // increment before its write.
        FBufferCounter.fetch_sub(1);
        // Once feeding is off, handed-back buffers stay out of the ring.
        if (FFeeding.load())
            Refill(hdr);
        break;
    }
}

// ---- start ----

int TMMWaveOut::State() const
{
    switch (FState.load()) {
    case StreamState::Closed:
        return wosClose;
    case StreamState::Open:
        return wosOpen;
    case StreamState::Playing:
    // Failed reads as playing, so Close still halts a failed stream.
    case StreamState::Failed:
        return wosOpen | wosPlay;
    case StreamState::Paused:
        return wosOpen | wosPlay | wosPause;
    }
    return wosClose;
}

bool TMMWaveOut::Running() const
{
    const StreamState state = FState.load();
    return state == StreamState::Playing || state == StreamState::Paused || state == StreamState::Failed;
}

void TMMWaveOut::Start()
{
    if (FState.load() == StreamState::Closed)
        Open();
    if (FState.load() != StreamState::Open)
        return;
    try {
        {
            std::lock_guard lock(DataSection);
            // Reset under DataSection, as BytesPlayed reads it under that lock.
            FBytesPlayed = 0;
            FThreadError.clear();
        }
        FPosition = 0;
        FRefills = 0;
        FBufferCounter = 0;
        FBuffersUsed = 0;
        // The device is paused before the ring is queued, so it plays only after the restart
        // below, with the whole ring queued.
        if (const int r = FHWaveOut->pause(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutPause", r));
        ChainStarted();
        FMoreBuffers = true;
        FillRing(FNumBuffers);
        // No slot queued means the Input gave no data; the chain is stopped and Start fails.
        if (FBuffersUsed == 0) {
            ChainStopped();
            Error("WaveOutStart:\n\rUnable to start device");
        }
        FState.store(StreamState::Playing);
        StartFeeding();
        if (const int r = FHWaveOut->restart(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutRestart", r));
        if (OnStart)
            OnStart(*this);
    } catch (...) {
        // Before Playing is stored, Close's Halt does not run, so queued buffers are reset and
        // released here; after it, Halt does this.
        if (FState.load() == StreamState::Open) { // buffers may be queued: take them back
            if (FHWaveOut)
                FHWaveOut->reset();
            ReleaseBuffers();
        }
        Close();
        throw;
    }
}

// Fills and queues the first count buffers of the ring, taking them from the pool when
// they have none; stops early when the Input has nothing more.
void TMMWaveOut::FillRing(int count)
{
    // Each block is the header room plus one buffer of data.
    const size_t bytes = kHeaderBytes + static_cast<size_t>(BufferSize());
    for (int i = 0; i < count && FMoreBuffers; ++i) {
        TWaveHdr*& hdr = FWaveOutHdrs[i];
        // Slots kept from an earlier fill are reused; only empty ones take a block from the pool,
        // with the header built in place at its start.
        if (!hdr) {
            void* block = FAllocator.AllocBuffer(true, bytes);
            if (!block)
                Error("Unable to allocate memory for wave header");
            hdr = new (block) TWaveHdr;
            hdr->lpData = static_cast<char*>(block) + kHeaderBytes;
        }
        // A block is prepared once; ReleaseBuffers unprepares it before it goes back to the pool.
        if (!(hdr->dwFlags & WHDR_PREPARED)) {
            if (const int r = FHWaveOut->prepare(hdr); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutPrepareHeader", r));
        }
        BufferLoad(hdr, FMoreBuffers);
        // A fill with no bytes ends the ring early without queuing it; FBuffersUsed keeps the
        // highest slot queued.
        if (hdr->dwBufferLength == 0)
            break;
        if (const int r = QueueBuffer(hdr); r != WaveOutResult::Ok)
            Error(WriteError(r));
        FBuffersUsed = std::max(FBuffersUsed, i + 1);
    }
}

void TMMWaveOut::BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers)
{
    // The full buffer size is offered, then the length is cut to the bytes recorded, so the device
    // plays only what the Input wrote and FillRing sees 0 for nothing.
    lpwh->dwBufferLength = static_cast<uint32_t>(BufferSize());
    lpwh->dwBytesRecorded = 0;
    TMMCustomSoundComponent::BufferLoad(lpwh, MoreBuffers);
    lpwh->dwBufferLength = lpwh->dwBytesRecorded;
}

// Queues a filled buffer; on the owner's thread while the ring is filled, on the device's
// thread afterwards. Returns the device's result.
int TMMWaveOut::QueueBuffer(TWaveHdr* hdr)
{
    if (OnBufferFilled)
        OnBufferFilled(*this, hdr);
    // DONE is cleared and PREPARED set before the device takes the buffer.
    hdr->dwFlags = (hdr->dwFlags & ~WHDR_DONE) | WHDR_PREPARED;
    FBufferCounter.fetch_add(1); // before the write: the device may hand it back at once
    const int r = FHWaveOut->write(hdr);
    if (r != WaveOutResult::Ok)
        FBufferCounter.fetch_sub(1);
    return r;
}

// ---- stop and close ----

void TMMWaveOut::ReleaseBuffers()
{
    for (TWaveHdr*& hdr : FWaveOutHdrs) {
        if (!hdr)
            continue;
        // Each slot, queued or not, is unprepared while a device exists and returned to the pool,
        // leaving the ring empty for the next Start.
        hdr->dwFlags |= WHDR_DONE;
        if (FHWaveOut)
            FHWaveOut->unprepare(hdr);
        FAllocator.FreeBuffer(hdr);
        hdr = nullptr;
    }
    FBuffersUsed = 0;
}

void TMMWaveOut::Stop()
{
    const StreamState state = FState.load();
    // Failed goes to RaiseFailure; only Playing or Paused reach Halt.
    if (state == StreamState::Failed)
        RaiseFailure();
    if (state == StreamState::Playing || state == StreamState::Paused)
        Halt();
}

// Playing, paused or failed to open: the refills end, the device hands back every
// buffer, the chain is told and the buffers go back to the pool.
void TMMWaveOut::Halt()
{
    const int reset = StopFeeding(); // every queued buffer comes back before it returns
    // The state leaves playing before any error, so the catch below only has to release and close.
    FState.store(StreamState::Open);
    try {
        if (reset != WaveOutResult::Ok)
            Error(DeviceError("WaveOutReset", reset));
        // After the reset no buffer is with the device, so the count restarts at zero.
        FBufferCounter = 0;
        ChainStopped();
        ReleaseBuffers();
        if (!FDestroying && OnStop)
            OnStop(*this);
    } catch (...) {
        ReleaseBuffers();
        Close();
        throw;
    }
}

void TMMWaveOut::Close()
{
    // FClosing ends a nested close at once, as when Halt's catch calls Close during DoClose.
    if (!DeviceOpen() || FClosing)
        return;
    DoClose();
}

void TMMWaveOut::DoClose()
{
    FClosing = true;
    try {
        const StreamState state = FState.load();
        if (state == StreamState::Playing || state == StreamState::Paused || state == StreamState::Failed)
            Halt();
        bool closedDevice = false;
        bool noticeMissing = false;
        if (FHWaveOut) {
            if (const int r = FHWaveOut->close(); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutClose", r));
            // The Close notice is awaited after the device's close; a missing one is raised only
            // after the state is cleared and OnClose has fired.
            noticeMissing = !WaitFor([this] { return !FAnnounced.load(); }, 500);
            FPosition = 0;
            closedDevice = true;
        }
        FState.store(StreamState::Closed);
        ChainClosed();
        FHWaveOut.reset();
        FAnnounced = false;
        FClosing = false;
        if (closedDevice && !FDestroying && OnClose)
            OnClose(*this);
        if (noticeMissing)
            Error("WaveOutClose:\n\rUnable to close device");
    } catch (...) {
        FClosing = false; // OnError has fired; a close never fails its caller
    }
}

// ---- pause, restart, reset ----

void TMMWaveOut::Pause()
{
    if (FState.load() != StreamState::Playing)
        return;
    try {
        // The device pauses first; the compare-and-swap then moves Playing to Paused only if the
        // state has not changed meanwhile.
        if (const int r = FHWaveOut->pause(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutPause", r));
        StreamState playing = StreamState::Playing;
        if (!FState.compare_exchange_strong(playing, StreamState::Paused))
            return; // a refill failed meanwhile; its notice follows
        ChainPaused();
        if (OnPause)
            OnPause(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TMMWaveOut::Restart()
{
    if (FState.load() != StreamState::Paused)
        return;
    try {
        if (const int r = FHWaveOut->restart(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutRestart", r));
        StreamState paused = StreamState::Paused;
        // If the state left Paused meanwhile, the chain is not told and no event fires.
        if (!FState.compare_exchange_strong(paused, StreamState::Playing))
            return;
        ChainRestarted();
        if (OnRestart)
            OnRestart(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TMMWaveOut::Reset()
{
    // Only a playing stream with a queued ring resets; FBuffersUsed keeps the ring size of the
    // last fill.
    if (FState.load() != StreamState::Playing || FBuffersUsed == 0)
        return;
    try {
        if (const int r = StopFeeding(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutReset", r));
        FBufferCounter = 0;
        FState.store(StreamState::Playing);
        ChainReseting();
        // The device holds the ring until it is full again: a buffer handed back before
        // the refills resume would drop out of it.
        if (const int r = FHWaveOut->pause(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutPause", r));
        FMoreBuffers = true;
        // The same number of slots is refilled as before, reusing their blocks.
        const int used = FBuffersUsed;
        FillRing(used);
        StartFeeding();
        if (const int r = FHWaveOut->restart(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutRestart", r));
    } catch (...) {
        Close();
        throw;
    }
}

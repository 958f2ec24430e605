#include "signal/TMMWaveOut.h"

#include "controls/Dispatcher.h"
#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

#include <algorithm>
#include <new>
#include <thread>

namespace {

const QEvent::Type kDoneEvent = NoticeWindow::registerKind();
const QEvent::Type kStopEvent = NoticeWindow::registerKind();

// The bookkeeping in front of each buffer's data.
constexpr size_t kHeaderBytes = 64;
static_assert(sizeof(TWaveHdr) <= kHeaderBytes);

const std::string kOpen = "WaveOutOpen:\n\r";
const std::string kUnknownError = "Specified error number is out of range (unknown error)";

} // namespace

// A notice posted to the stream, on the thread that created it: a buffer played out, or a
// stop asked for from inside a refill.
void TMMWaveOut::Notice(QEvent::Type kind, uint64_t run)
{
    if (kind == kDoneEvent) {
        FDispatcher.run([this, run] {
            try {
                BufferDone(run);
            } catch (...) {
                Close();
                throw;
            }
        });
    } else if (kind == kStopEvent) {
        FDispatcher.run([this] { Stop(); });
    }
}

TMMWaveOut::TMMWaveOut(WaveOutDeviceSet& devices, Dispatcher& dispatcher, PollSleep sleep)
    : FDevices(devices), FDispatcher(dispatcher), FSleep(std::move(sleep)),
      FHandle(std::make_unique<NoticeWindow>([this](QEvent::Type kind, uint64_t run) { Notice(kind, run); }))
{
    if (!FSleep)
        FSleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    FProductName = QStringLiteral("No wave audio playing device found");
    WaveOutCaps caps;
    if (FDevices.deviceCount() > 0 && FDevices.caps(FDeviceID, caps) == WaveOutResult::Ok) {
        FProductName = caps.productName;
        FDriverVersion = caps.driverVersion;
    }
}

TMMWaveOut::~TMMWaveOut()
{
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
    QString text = FDevices.errorText(result).left(255);
    return std::string(operation) + ":\n\r" + (text.isEmpty() ? kUnknownError : text.toStdString());
}

bool TMMWaveOut::DeviceOpen() const
{
    return FHWaveOut || FState.load() != wosClose || IsOpen();
}

bool TMMWaveOut::WaitFor(const std::function<bool()>& done, int polls)
{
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
    std::lock_guard lock(DataSection);
    return FBytesPlayed;
}

// ---- properties ----

void TMMWaveOut::SetNumBuffers(int aValue)
{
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
    Close();
    TMMCustomSoundComponent::SetPWaveFormat(aValue);
}

bool TMMWaveOut::QueryDevice(int aDeviceID, const TWaveFormat* pwfx)
{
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
    if (DeviceOpen()) {
        Close();
        if (DeviceOpen() || FClosing)
            return;
    }
    FStopping = false;
    FClosing = false;
    FReseting = false;
    FPosted = false;
    if (!ChainInitialize())
        return;
    if (!PWaveFormat())
        Error(kOpen + "Invalid wave format");
    try {
        if (!QueryDevice(FDeviceID, PWaveFormat()))
            Error(kOpen + "The actual device can''t play this format");
        FHWaveOut.reset();
        ChainOpened();
        const int r = FDevices.open(
            FDeviceID, *PWaveFormat(), [this](WaveOutNotice n, TWaveHdr* h) { DeviceNotice(n, h); },
            FHWaveOut);
        if (r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutOpen", r));
        if (!WaitFor([this] { return FState.load() == wosOpen; }, 500))
            Error(kOpen + "Unable to open device");
        if (OnOpen)
            OnOpen(*this);
    } catch (...) {
        Close();
        throw;
    }
}

// ---- the device thread ----

void TMMWaveOut::DeviceNotice(WaveOutNotice notice, TWaveHdr*)
{
    switch (notice) {
    case WaveOutNotice::Open:
        FState.store(wosOpen);
        break;
    case WaveOutNotice::Close:
        FState.store(wosClose);
        break;
    case WaveOutNotice::Done: {
        const int left = FBufferCounter.fetch_sub(1) - 1;
        if (FReseting.load()) {
            if (left <= 0) {
                FBufferInIdx.store(0);
                FReseting.store(false);
            }
            return;
        }
        if (FStopping.load())
            return;
        FHandle->post(kDoneEvent, FRun.load());
        break;
    }
    }
}

// ---- start and refill ----

void TMMWaveOut::Start()
{
    if (FState.load() == wosClose)
        Open();
    const int state = FState.load();
    if (!(state & wosOpen) || (state & wosPlay))
        return;
    try {
        {
            std::lock_guard lock(DataSection);
            FBytesPlayed = 0;
        }
        FPosition = 0;
        FInHandler = 0;
        FStopIt = false;
        FCloseIt = false;
        FStopping = false;
        FReseting = false;
        FPosted = false;
        FBufferInIdx = 0;
        FBufferOutIdx = 0;
        FBufferCounter = 0;
        FBuffersUsed = 0;
        if (const int r = FHWaveOut->pause(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutPause", r));
        ChainStarted();
        FMoreBuffers = true;
        const size_t bytes = kHeaderBytes + static_cast<size_t>(BufferSize());
        for (int i = 0; i < FNumBuffers && FMoreBuffers; ++i) {
            TWaveHdr*& hdr = FWaveOutHdrs[i];
            if (!hdr) {
                void* block = FAllocator.AllocBuffer(true, bytes);
                if (!block)
                    Error("Unable to allocate memory for wave header");
                hdr = new (block) TWaveHdr;
                hdr->lpData = static_cast<char*>(block) + kHeaderBytes;
            }
            if (const int r = FHWaveOut->prepare(hdr); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutPrepareHeader", r));
            BufferLoad(hdr, FMoreBuffers);
            if (hdr->dwBufferLength == 0)
                break;
            QueueBuffer(hdr);
            ++FBuffersUsed;
        }
        FState.fetch_or(wosPlay);
        if (FBuffersUsed == 0) {
            ChainStopped();
            Error("WaveOutStart:\n\rUnable to start device");
        }
        if (!(FState.load() & wosPause)) {
            if (const int r = FHWaveOut->restart(); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutRestart", r));
        }
        if (OnStart)
            OnStart(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void TMMWaveOut::BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers)
{
    lpwh->dwBufferLength = static_cast<uint32_t>(BufferSize());
    lpwh->dwBytesRecorded = 0;
    TMMCustomSoundComponent::BufferLoad(lpwh, MoreBuffers);
    lpwh->dwBufferLength = lpwh->dwBytesRecorded;
}

void TMMWaveOut::QueueBuffer(TWaveHdr* hdr)
{
    if (OnBufferFilled)
        OnBufferFilled(*this, hdr);
    if (FStopping.load())
        return;
    hdr->dwFlags = (hdr->dwFlags & ~WHDR_DONE) | WHDR_PREPARED;
    FBufferCounter.fetch_add(1); // before the write: the device may hand it back at once
    if (const int r = FHWaveOut->write(hdr); r != WaveOutResult::Ok) {
        FBufferCounter.fetch_sub(1);
        Error(DeviceError("WaveOutWrite", r));
    }
    FBufferInIdx.store((FBufferInIdx.load() + 1) % FNumBuffers);
}

void TMMWaveOut::BufferDone(uint64_t run)
{
    if (run != FRun.load() || !(FState.load() & wosPlay) || FReseting.load() || FStopping.load())
        return;
    ++FInHandler;
    try {
        TWaveHdr* hdr = FWaveOutHdrs[FBufferOutIdx];
        {
            std::lock_guard lock(DataSection);
            FBytesPlayed += hdr->dwBufferLength;
        }
        for (int i = 0; i < 100 && !(hdr->dwFlags & WHDR_DONE); ++i)
            FSleep(1);
        {
            std::lock_guard lock(DataSection);
            FBufferOutIdx = (FBufferOutIdx + 1) % FBuffersUsed;
        }
        TMMCustomSoundComponent::BufferReady(hdr);
        UpdatePosition();
        if (FMoreBuffers && !FStopIt) {
            BufferLoad(hdr, FMoreBuffers);
            if (hdr->dwBufferLength == 0)
                Error("Error filling wave buffer");
            if (!FStopIt)
                QueueBuffer(hdr);
        }
    } catch (...) {
        LeaveHandler();
        throw;
    }
    LeaveHandler();
}

void TMMWaveOut::LeaveHandler()
{
    --FInHandler;
    // Stops itself after a stop request made inside the refill, or when an input that has
    // ended has had its last buffer played. An empty device queue alone is no reason: a
    // device may take a buffer's data long before it is heard, and an underrun goes on
    // playing once the refills catch up.
    const bool drained = !FMoreBuffers && FBufferCounter.load() <= 0;
    if (FInHandler == 0 && (FStopIt || drained) && !FPosted) {
        FPosted = true;
        FStopping = true;
        if (FHWaveOut)
            FHWaveOut->pause();
        FHandle->post(kStopEvent);
    }
}

void TMMWaveOut::UpdatePosition()
{
    uint64_t bytes = 0;
    if (const int r = FHWaveOut->position(bytes); r != WaveOutResult::Ok)
        Error(DeviceError("WaveOutGetPosition", r));
    FPosition = bytes;
}

void TMMWaveOut::DropPostedNotices()
{
    FRun.fetch_add(1);
    FHandle->removePosted(kDoneEvent);
}

// ---- stop and close ----

void TMMWaveOut::Stop()
{
    if (!(FState.load() & (wosPlay | wosPause)))
        return;
    try {
        {
            std::lock_guard lock(DataSection);
            FStopping = true;
            FReseting = true;
        }
        if (FHWaveOut) {
            if (const int r = FHWaveOut->reset(); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutReset", r));
        }
        if (FInHandler > 0) {
            FStopIt = true; // the running refill finishes the stop
            return;
        }
        FState.fetch_and(~(wosPlay | wosPause));
        WaitFor([this] { return FBufferCounter.load() <= 0; }, 501);
        ChainStopped();
        for (TWaveHdr*& hdr : FWaveOutHdrs) {
            if (!hdr)
                continue;
            for (int i = 0; i < 65000 && !(hdr->dwFlags & WHDR_DONE); ++i)
                std::this_thread::yield();
            hdr->dwFlags |= WHDR_DONE;
            if (FHWaveOut)
                FHWaveOut->unprepare(hdr);
            FAllocator.FreeBuffer(hdr);
            hdr = nullptr;
        }
        FBuffersUsed = 0;
        FBufferCounter = 0;
        FBufferOutIdx = 0;
        FBufferInIdx = 0;
        FStopIt = false;
        FStopping = false;
        FReseting = false;
        FPosted = false;
        DropPostedNotices();
        if (!FDestroying && OnStop)
            OnStop(*this);
        if (FCloseIt) {
            FCloseIt = false;
            DoClose();
        }
    } catch (...) {
        FState.fetch_and(~(wosPlay | wosPause));
        Close();
        throw;
    }
}

void TMMWaveOut::Close()
{
    if (!DeviceOpen() || FClosing)
        return;
    DoClose();
}

void TMMWaveOut::DoClose()
{
    FClosing = true;
    try {
        if (FState.load() & (wosPlay | wosPause)) {
            Stop();
            if (FStopIt) {
                FCloseIt = true; // completes at the end of the stop
                return;
            }
        }
        bool closedDevice = false;
        bool noticeMissing = false;
        if (FHWaveOut) {
            if (const int r = FHWaveOut->close(); r != WaveOutResult::Ok)
                Error(DeviceError("WaveOutClose", r));
            noticeMissing = !WaitFor([this] { return FState.load() == wosClose; }, 500);
            FPosition = 0;
            closedDevice = true;
        }
        FState.store(wosClose);
        ChainClosed();
        FHWaveOut.reset();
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
    const int state = FState.load();
    if (!(state & wosPlay) || (state & wosPause))
        return;
    try {
        if (const int r = FHWaveOut->pause(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutPause", r));
        FState.fetch_or(wosPause);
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
    if (!(FState.load() & wosPause))
        return;
    try {
        if (const int r = FHWaveOut->restart(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutRestart", r));
        FState.fetch_and(~wosPause);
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
    if (!(FState.load() & wosPlay) || FBuffersUsed == 0)
        return;
    try {
        {
            std::lock_guard lock(DataSection);
            FReseting = true;
        }
        if (const int r = FHWaveOut->reset(); r != WaveOutResult::Ok)
            Error(DeviceError("WaveOutReset", r));
        WaitFor([this] { return FBufferCounter.load() <= 0; }, 501);
        FReseting = false;
        FBufferCounter = 0;
        FBufferInIdx = 0;
        FBufferOutIdx = 0;
        DropPostedNotices();
        ChainReseting();
        FMoreBuffers = true;
        for (int i = 0; i < FBuffersUsed && FMoreBuffers; ++i) {
            BufferLoad(FWaveOutHdrs[i], FMoreBuffers);
            if (FWaveOutHdrs[i]->dwBufferLength == 0)
                Error("Error filling wave buffer");
            QueueBuffer(FWaveOutHdrs[i]);
        }
    } catch (...) {
        Close();
        throw;
    }
}

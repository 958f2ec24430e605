#include "signal/TMMTrigger.h"

#include "controls/Dispatcher.h"
#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

const QEvent::Type kFailed = NoticeWindow::registerKind(); // a pass raised an error
const QEvent::Type kEnded = NoticeWindow::registerKind();  // the Input has no more data

using Clock = std::chrono::steady_clock;

} // namespace

TMMTrigger::TMMTrigger(Dispatcher& dispatcher)
    : FDispatcher(dispatcher),
      FHandle(std::make_unique<NoticeWindow>([this](QEvent::Type kind, uint64_t run) { Notice(kind, run); }))
{}

TMMTrigger::~TMMTrigger()
{
    Close();
}

void TMMTrigger::Error(const std::string& message)
{
    if (OnError)
        OnError(*this, message);
    throw EMMTriggerError(message);
}

void TMMTrigger::SetInterval(int milliseconds)
{
    FInterval = std::max(milliseconds, 0);
}

std::chrono::microseconds TMMTrigger::Period() const
{
    return FPeriod;
}

void TMMTrigger::SetBufferSize(int aValue)
{
    TMMCustomSoundComponent::SetBufferSize(std::max(aValue, 32));
}

void TMMTrigger::SetPWaveFormat(const TWaveFormat* aValue)
{
    const TWaveFormat* own = PWaveFormat();
    const bool same =
        (!own && !aValue) || (own && aValue && std::memcmp(own, aValue, sizeof(TWaveFormat)) == 0);
    if (!same && State() != trClose)
        Close();
    TMMCustomSoundComponent::SetPWaveFormat(aValue);
}

void TMMTrigger::Open()
{
    std::lock_guard api(FApiLock);
    if (State() != trClose)
        Close();
    const TWaveFormat* format = PWaveFormat();
    if (!format || format->nAvgBytesPerSec == 0)
        Error("TriggerOpen:\n\rInvalid wave format");
    try {
        ChainOpened(); // the generator builds its table, the connector sizes its frames
        FPassBytes = static_cast<uint32_t>(BufferSize());
        if (FBuffer.size() < FPassBytes + 64)
            FBuffer.resize(FPassBytes + 64);
        FHdr.lpData = FBuffer.data();
        FHdr.dwBufferLength = FPassBytes;
        FHdr.dwBytesRecorded = 0;
        const auto duration =
            std::chrono::microseconds(int64_t(FPassBytes) * 1000000 / int64_t(format->nAvgBytesPerSec));
        uint64_t generation;
        {
            std::lock_guard lk(FLock);
            FPeriod = std::max<std::chrono::microseconds>(duration, std::chrono::milliseconds(FInterval));
            FState = trOpen;
            generation = ++FGeneration;
        }
        try {
            FThread = std::thread(&TMMTrigger::Work, this, generation);
        } catch (const std::system_error&) {
            Error("Trigger:\n\rCould not create thread");
        }
    } catch (...) {
        Close();
        throw;
    }
    if (OnOpen)
        OnOpen(*this);
}

void TMMTrigger::Close()
{
    std::lock_guard api(FApiLock);
    if (State() == trClose && !FThread.joinable())
        return;
    try {
        Stop();
    } catch (const std::exception& e) {
        if (OnError)
            OnError(*this, e.what());
    }
    {
        std::lock_guard lk(FLock);
        FState = trClose;
        ++FGeneration; // the worker leaves at its next look
        ++FRun;
        FWake.notify_all();
    }
    if (FThread.joinable())
        FThread.join(); // at most the rest of one pass
    FHandle->removePosted(kFailed);
    FHandle->removePosted(kEnded);
    {
        std::lock_guard lk(FLock);
        FError.clear(); // an error of a pass the trigger closed on is not shown any more
    }
    try {
        ChainClosed(); // only now that no pass can run any more
    } catch (const std::exception& e) {
        if (OnError)
            OnError(*this, e.what());
    }
    if (OnClose)
        OnClose(*this);
}

bool TMMTrigger::Fill(bool& more)
{
    FHdr.dwBufferLength = FPassBytes;
    FHdr.dwBytesRecorded = 0;
    more = true;
    BufferLoad(&FHdr, more);
    FHdr.dwBufferLength = FHdr.dwBytesRecorded;
    return FHdr.dwBytesRecorded > 0;
}

void TMMTrigger::Start()
{
    std::lock_guard api(FApiLock);
    if (!(State() & trOpen))
        Open();
    if (State() & trPlay)
        return;
    // Nothing plays, so the worker is out of any pass: the chain may be touched here.
    FBytesPlayed = 0;
    ChainStarted(); // the generator's phase goes to 0, the connector starts
    bool more = true;
    bool filled = false;
    try {
        filled = Fill(more);
    } catch (...) {
        ChainStopped();
        Close();
        throw;
    }
    if (!filled) {
        ChainStopped();
        Close();
        Error("TriggerStart:\n\rUnable to start device");
    }
    {
        std::lock_guard lk(FLock);
        ++FRun;
        FFailed = false;
        FInputEnded = false;
        FState = FState | trPlay;
        FDeadline = Clock::now(); // the first buffer goes out at once
        FWake.notify_all();
    }
    if (OnStart)
        OnStart(*this);
}

void TMMTrigger::StopPlaying()
{
    std::unique_lock lk(FLock);
    FState = FState & ~(trPlay | trPause);
    ++FRun; // notices of the run that ends are stale from now on
    FIdle.wait(lk, [this] { return !FInPass; });
}

void TMMTrigger::Stop()
{
    std::lock_guard api(FApiLock);
    if (!(State() & trPlay))
        return;
    StopPlaying();
    ChainStopped(); // the connector blanks its displays
    if (OnStop)
        OnStop(*this);
}

void TMMTrigger::Pause()
{
    std::lock_guard api(FApiLock);
    {
        std::unique_lock lk(FLock);
        if (!(FState & trPlay) || (FState & trPause))
            return;
        FState = FState | trPause;
        FIdle.wait(lk, [this] { return !FInPass; });
    }
    ChainPaused();
    if (OnPause)
        OnPause(*this);
}

void TMMTrigger::Restart()
{
    std::lock_guard api(FApiLock);
    {
        std::lock_guard lk(FLock);
        if (!(FState & trPause))
            return;
        FState = FState & ~trPause;
        FDeadline = Clock::now();
        FWake.notify_all();
    }
    ChainRestarted();
    if (OnRestart)
        OnRestart(*this);
}

void TMMTrigger::Work(uint64_t generation)
{
    std::unique_lock lk(FLock);
    while (generation == FGeneration) {
        const int state = FState;
        if (!(state & trPlay) || (state & trPause) || FFailed || FInputEnded) {
            FWake.wait(lk);
            continue;
        }
        if (Clock::now() < FDeadline) {
            FWake.wait_until(lk, FDeadline);
            continue;
        }
        const uint64_t run = FRun;
        FInPass = true;
        lk.unlock();
        std::string error;
        bool more = true;
        try {
            more = Pass();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "Trigger:\n\rUnknown error";
        }
        lk.lock();
        FInPass = false;
        FIdle.notify_all();
        if (!error.empty()) {
            FFailed = true;
            if (FError.empty()) {
                FError = error;
                FHandle->post(kFailed, run);
            }
        } else if (!more && run == FRun) {
            FInputEnded = true;
            FHandle->post(kEnded, run);
        }
        // The next buffer one period after this one; after a stall, one period from now.
        const auto now = Clock::now();
        FDeadline += FPeriod;
        if (FDeadline < now)
            FDeadline = now;
    }
}

bool TMMTrigger::Pass()
{
    FBytesPlayed += FHdr.dwBytesRecorded;
    TMMDSPComponent::BufferReady(&FHdr);
    const int state = FState;
    if (!(state & trPlay) || (state & trPause))
        return true; // a stop is pending: nothing more is pulled
    bool more = true;
    if (!Fill(more))
        throw EMMTriggerError("Error filling wave buffer");
    if (!more) {
        FBytesPlayed += FHdr.dwBytesRecorded;
        TMMDSPComponent::BufferReady(&FHdr);
    }
    return more;
}

void TMMTrigger::Notice(QEvent::Type kind, uint64_t run)
{
    std::string error;
    bool current;
    {
        std::lock_guard lk(FLock);
        current = run == FRun && (FState & trPlay);
        if (kind == kFailed)
            error = std::exchange(FError, {});
    }
    if (kind == kEnded) {
        if (current)
            FDispatcher.run([this] { Stop(); });
        return;
    }
    if (error.empty())
        return;
    if (current)
        Close();
    FDispatcher.run([this, &error] { Error(error); });
}

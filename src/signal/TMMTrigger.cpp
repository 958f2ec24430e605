/*
 * Drives a monitor chain from a worker thread paced by FPeriod. The owner thread moves FState
 * under FLock and wakes the worker through FWake. Work waits until Pulling() holds and its
 * deadline arrives, runs Pass outside the lock, and posts errors and end of data through the
 * NoticeWindow tagged with FRun. Notice ignores tags of runs that have ended. FGeneration tells
 * the worker when to leave, and Stop and Pause wait on FIdle until FInPass clears, so the chain is
 * touched from the owner thread only between passes; Close joins the worker before ChainClosed.
 */
#include "signal/TMMTrigger.h"

#include "controls/Dispatcher.h"
#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

#include <pthread.h>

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
    // OnError fires before the throw, so a handler sees the error even when the caller swallows
    // the exception.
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
    // Formats are compared bytewise; two null pointers count as the same, one null as different.
    const bool same =
        (!own && !aValue) || (own && aValue && std::memcmp(own, aValue, sizeof(TWaveFormat)) == 0);
    // An open trigger's period and chain were set up for the old format, so a different one closes
    // it first.
    if (!same && CurrentState() != TriggerState::Closed)
        Close();
    TMMCustomSoundComponent::SetPWaveFormat(aValue);
}

TriggerState TMMTrigger::CurrentState() const
{
    std::lock_guard lk(FLock);
    return FState;
}

int TMMTrigger::State() const
{
    switch (CurrentState()) {
    case TriggerState::Closed:
        break;
    case TriggerState::Open:
        return trOpen;
    case TriggerState::Playing:
        return trOpen | trPlay;
    case TriggerState::Paused:
        return trOpen | trPlay | trPause;
    }
    return trClose;
}

bool TMMTrigger::Running() const
{
    const TriggerState state = CurrentState();
    return state == TriggerState::Playing || state == TriggerState::Paused;
}

bool TMMTrigger::Pulling() const
{
    // Reads FState and FHeld unlocked, so callers must hold FLock, as Work and Pass do.
    return FState == TriggerState::Playing && !FHeld;
}

void TMMTrigger::SetHeld(bool held)
{
    std::lock_guard lk(FLock);
    if (held == FHeld)
        return;
    FHeld = held;
    if (!held) {
        // The first pass after the hold is due at once, and the notify wakes the worker from its
        // wait.
        FDeadline = Clock::now();
        FWake.notify_all();
    }
}

bool TMMTrigger::Held() const
{
    std::lock_guard lk(FLock);
    return FHeld;
}

void TMMTrigger::Open()
{
    if (CurrentState() != TriggerState::Closed)
        Close();
    const TWaveFormat* format = PWaveFormat();
    // A zero byte rate would divide by zero in the period below; Error throws, so the code after
    // runs only with a usable format.
    if (!format || format->nAvgBytesPerSec == 0)
        Error("TriggerOpen:\n\rInvalid wave format");
    try {
        ChainOpened(); // the generator builds its table, the connector sizes its frames
        FPassBytes = static_cast<uint32_t>(BufferSize());
        // The buffer only grows and keeps 64 spare bytes; FHdr points into it, and it is resized
        // here before the worker starts.
        if (FBuffer.size() < FPassBytes + 64)
            FBuffer.resize(FPassBytes + 64);
        FHdr.lpData = FBuffer.data();
        FHdr.dwBufferLength = FPassBytes;
        FHdr.dwBytesRecorded = 0;
        // Duration is pass bytes over bytes per second: 4096 bytes at 88200 bytes/s is 46439 µs,
        // which an Interval of 100 ms would raise to 100000 µs.
        const auto duration =
            std::chrono::microseconds(int64_t(FPassBytes) * 1000000 / int64_t(format->nAvgBytesPerSec));
        uint64_t generation;
        {
            std::lock_guard lk(FLock);
            FPeriod = std::max<std::chrono::microseconds>(duration, std::chrono::milliseconds(FInterval));
            FState = TriggerState::Open;
            // The worker gets this generation and runs until Close increments FGeneration.
            generation = ++FGeneration;
        }
        try {
            FThread = std::thread(&TMMTrigger::Work, this, generation);
        } catch (const std::system_error&) {
            Error("Trigger:\n\rCould not create thread");
        }
    } catch (...) {
        // Any failure above leaves the trigger closed, with a started worker joined, before the
        // exception goes on.
        Close();
        throw;
    }
    if (OnOpen)
        OnOpen(*this);
}

void TMMTrigger::Close()
{
    // A joinable worker keeps Close going even in the Closed state, so the thread is joined
    // whenever one exists.
    if (CurrentState() == TriggerState::Closed && !FThread.joinable())
        return;
    try {
        Stop();
    } catch (const std::exception& e) {
        if (OnError)
            OnError(*this, e.what());
    }
    {
        std::lock_guard lk(FLock);
        FState = TriggerState::Closed;
        ++FGeneration; // the worker leaves at its next look
        // Ending the run also makes every notice of it that is still on its way stale.
        ++FRun;
        FWake.notify_all();
    }
    if (FThread.joinable())
        FThread.join(); // at most the rest of one pass
    // Notices still queued for the ended runs are dropped, so none of them stops, closes or shows
    // anything later.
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
    // The length is cut to what the Input wrote, so the Output sees only recorded bytes.
    FHdr.dwBufferLength = FHdr.dwBytesRecorded;
    return FHdr.dwBytesRecorded > 0;
}

void TMMTrigger::Start()
{
    if (CurrentState() == TriggerState::Closed)
        Open();
    if (CurrentState() != TriggerState::Open)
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
    // An empty first fill fails the Start: the chain is stopped, the trigger closed, and Error
    // throws.
    if (!filled) {
        ChainStopped();
        Close();
        Error("TriggerStart:\n\rUnable to start device");
    }
    {
        std::lock_guard lk(FLock);
        // A new run number makes notices of the previous run stale; the per-run failure and end
        // flags start clear.
        ++FRun;
        FFailed = false;
        FInputEnded = false;
        FState = TriggerState::Playing;
        FDeadline = Clock::now(); // the first buffer goes out at once
        FWake.notify_all();
    }
    if (OnStart)
        OnStart(*this);
}

void TMMTrigger::StopPlaying()
{
    std::unique_lock lk(FLock);
    FState = TriggerState::Open;
    ++FRun; // notices of the run that ends are stale from now on
    // The worker clears FInPass and notifies FIdle under this same lock; once this returns no pass
    // runs until the next Start.
    FIdle.wait(lk, [this] { return !FInPass; });
}

void TMMTrigger::Stop()
{
    if (!Running())
        return;
    StopPlaying();
    ChainStopped(); // the connector blanks its displays
    if (OnStop)
        OnStop(*this);
}

void TMMTrigger::Pause()
{
    {
        std::unique_lock lk(FLock);
        // Only a playing trigger pauses; waiting out the pass makes ChainPaused run with no pass
        // in progress.
        if (FState != TriggerState::Playing)
            return;
        FState = TriggerState::Paused;
        FIdle.wait(lk, [this] { return !FInPass; });
    }
    ChainPaused();
    if (OnPause)
        OnPause(*this);
}

void TMMTrigger::Restart()
{
    {
        std::lock_guard lk(FLock);
        if (FState != TriggerState::Paused)
            return;
        FState = TriggerState::Playing;
        // The first pass after a restart is due at once.
        FDeadline = Clock::now();
        FWake.notify_all();
    }
    ChainRestarted();
    if (OnRestart)
        OnRestart(*this);
}

void TMMTrigger::Work(uint64_t generation)
{
    pthread_setname_np(pthread_self(), "zv-monitor");
    std::unique_lock lk(FLock);
    // The lock is held throughout except during a pass; a newer generation ends the loop.
    while (generation == FGeneration) {
        // Paused, held, failed or ended: sleeps until a notify, which Start, Restart,
        // SetHeld(false) and Close each send.
        if (!Pulling() || FFailed || FInputEnded) {
            FWake.wait(lk);
            continue;
        }
        // The wait may return early or spuriously, so continue re-checks every condition.
        if (Clock::now() < FDeadline) {
            FWake.wait_until(lk, FDeadline);
            continue;
        }
        // The run is taken before unlocking, so a Stop during the pass makes this pass's notices
        // stale.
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
            // Only the first error is kept and posted until Notice or Close takes it; FFailed
            // stops further passes in this run.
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
        // Stepping from the old deadline keeps the pace even: a pass ending 10 ms late with a 46
        // ms period still aims at the next slot, and a deadline already passed makes the next pass
        // due at once.
        FDeadline += FPeriod;
        if (FDeadline < now)
            FDeadline = now;
    }
}

bool TMMTrigger::Pass()
{
    // Pushes the buffer that Start or the previous pass filled, then refills; BytesPlayed counts
    // bytes as they are pushed.
    FBytesPlayed += FHdr.dwBytesRecorded;
    TMMDSPComponent::BufferReady(&FHdr);
    {
        std::lock_guard lk(FLock);
        if (!Pulling())
            return true; // a stop, pause or hold is pending: nothing more is pulled
    }
    bool more = true;
    // An empty fill mid-run is an error, caught in Work and posted as kFailed.
    if (!Fill(more))
        throw EMMTriggerError("Error filling wave buffer");
    // With no more data, the last fill is pushed at once, since no later pass comes in this run.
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
        // A notice counts only for the run still playing or paused; the error is taken out of
        // FError either way, so it is shown once.
        current = run == FRun && (FState == TriggerState::Playing || FState == TriggerState::Paused);
        if (kind == kFailed)
            error = std::exchange(FError, {});
    }
    if (kind == kEnded) {
        // Stop runs through the Dispatcher, like the error below.
        if (current)
            FDispatcher.run([this] { Stop(); });
        return;
    }
    if (error.empty())
        return;
    // Only the current run closes the trigger; an error taken from an ended run is still shown.
    if (current)
        Close();
    // Error fires OnError and throws inside the dispatched call.
    FDispatcher.run([this, &error] { Error(error); });
}

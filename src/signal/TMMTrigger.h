#pragma once

#include "signal/TMMCustomSoundComponent.h"

#include <QEvent>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Dispatcher;
class NoticeWindow;

// The state of a trigger as the set of bits its callers of old read (State()).
enum TMMTriggerState : int { trClose = 1, trOpen = 2, trPlay = 4, trPause = 8 };

// The one state of a trigger and what moves it:
//   Closed --Open--> Open --Start--> Playing --Pause--> Paused --Restart--> Playing
//   Playing, Paused --Stop (or the end of the Input's data)--> Open
//   any --Close (or an error of a pass)--> Closed
enum class TriggerState { Closed, Open, Playing, Paused };

// The driver of a monitor chain (generator -> trigger -> connector): a worker thread that,
// while the trigger plays, pulls one buffer of BufferSize bytes from the Input and pushes
// it to the Output, one buffer per buffer's duration (or per Interval when that is
// longer), so the displays get the tone at the pace it would be heard.
//
// Lifecycle. Open builds the chain (the generator its table, the connector its frames) and
// starts the worker; Start fills the buffer once (an empty fill is an error) and lets the
// worker run; Pause and Restart set and clear a flag the worker looks at before each
// pass; Stop ends the playing and returns once the worker is out of its pass, after which
// nothing is pulled until the next Start; Close stops, ends the worker and joins it, then
// tells the chain it is closed. Starting a playing trigger, stopping a stopped one and
// closing a closed one do nothing. The buffer is the trigger's own and lives as long as it.
//
// While held (SetHeld: nothing downstream can be seen) a playing trigger pulls nothing and
// its worker sleeps; its state does not change, and the next pass after the hold is due at
// once.
//
// Threads. Open, Close, Start, Stop, Pause, Restart, SetHeld, the setters and the events
// On... (except the buffer events) on the owner's (UI) thread. The state and what the
// worker shares are guarded by one plain lock, which the worker holds only between passes.
// The worker takes no lock of anyone else and never waits for the UI thread: a pass is the Input's BufferLoad
// and the Output's BufferReady, both on the worker thread (so are OnBufferLoad, OnBufferFilled and
// OnBufferReady). An error in a pass, or an Input that has no more data, is posted to the owner's thread with
// the number of the run it belongs to; there the trigger closes (an error) or stops (the end of the data)
// when that run still plays, and an error is shown once through the Dispatcher's presenter.
class TMMTrigger : public TMMCustomSoundComponent {
public:
    using NotifyEvent = std::function<void(TMMTrigger& sender)>;
    using ErrorEvent = std::function<void(TMMTrigger& sender, const std::string& message)>;

    explicit TMMTrigger(Dispatcher& dispatcher);
    ~TMMTrigger() override; // closes, joining the worker

    void Open();
    void Close(); // never throws: an error fires OnError and is dropped
    void Start();
    void Stop();
    void Pause();
    void Restart();

    TriggerState CurrentState() const;
    int State() const;    // as a set of TMMTriggerState bits
    bool Running() const; // Playing or Paused
    // Holds the worker while nothing downstream can be seen, or lets it go on.
    void SetHeld(bool held);
    bool Held() const;

    // The least time between two buffers, in milliseconds (0: the buffer's duration).
    int Interval() const { return FInterval; }
    void SetInterval(int milliseconds);
    // The time between two passes while playing: the buffer's duration at the format's
    // bytes per second, or Interval when longer. Fixed at Open.
    std::chrono::microseconds Period() const;
    void SetBufferSize(int aValue) override; // at least 32; takes effect at the next Open
    // A different format closes an open trigger first.
    void SetPWaveFormat(const TWaveFormat* aValue) override;

    // Bytes pushed since the last Start. Any thread.
    uint64_t BytesPlayed() const { return FBytesPlayed.load(); }

    ErrorEvent OnError;
    NotifyEvent OnOpen, OnStart, OnPause, OnRestart, OnStop, OnClose;

private:
    [[noreturn]] void Error(const std::string& message);
    bool Fill(bool& more); // the buffer from the Input; false when nothing came
    void Work(uint64_t generation);
    bool Pass(); // worker: push, then fill again; false when the Input has no more data
    void Notice(QEvent::Type kind, uint64_t run);
    void StopPlaying();
    bool Pulling() const; // playing, not paused, not held (lock held)

    Dispatcher& FDispatcher;
    std::unique_ptr<NoticeWindow> FHandle; // where the worker's notices arrive

    // Shared with the worker: guarded by FLock unless atomic.
    mutable std::mutex FLock;
    std::condition_variable FWake; // the worker waits on it for work or its deadline
    std::condition_variable FIdle; // Stop and Pause wait on it for the pass to end
    TriggerState FState = TriggerState::Closed;
    bool FHeld = false;       // nothing downstream can be seen
    uint64_t FRun = 0;        // the run a pass and its notices belong to
    uint64_t FGeneration = 0; // the worker that is to keep running
    bool FInPass = false;     // the worker is inside a pass
    bool FFailed = false;     // a pass failed in this run: no further pass
    bool FInputEnded = false; // the Input had no more data in this run
    std::string FError;       // the first error not yet shown
    std::chrono::steady_clock::time_point FDeadline;
    std::chrono::microseconds FPeriod{0};
    std::atomic<uint64_t> FBytesPlayed{0};

    std::thread FThread;
    std::vector<char> FBuffer; // grows at Open only
    TWaveHdr FHdr{};
    uint32_t FPassBytes = 0;
    int FInterval = 0;
};

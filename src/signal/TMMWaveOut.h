#pragma once

#include "platform/WaveOutDevice.h"
#include "signal/TMMAllocator.h"
#include "signal/TMMCustomSoundComponent.h"

#include <QEvent>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class Dispatcher;
class NoticeWindow;

// The state of a stream as the set of bits its callers of old read (State()).
enum TMMWaveOutState : int { wosClose = 1, wosOpen = 2, wosPlay = 4, wosPause = 8 };

// The one state of a stream and what moves it (each move named by the call that makes it):
//   Closed  --Open (also by Start)--> Open
//   Open    --Start-->  Playing      the ring is filled, the device thread refills it
//   Playing --Pause-->  Paused       --Restart--> Playing
//   Playing, Paused --Stop--> Open
//   Playing, Paused --a refill meets an error--> Failed
//   Failed  --the failure handled on the owner's thread--> Closed, the error raised there
//   any     --Close--> Closed
enum class StreamState { Closed, Open, Playing, Paused, Failed };

// Plays a PCM stream on a wave-output device: a ring of NumBuffers buffers of BufferSize
// bytes is filled from the Input before playback starts; each buffer the device has
// played is refilled from its Done notice, on the device's thread, which pulls the Input
// again and queues the buffer anew: one thread per stream, the device's. The stream
// drives its chain: it opens, starts, stops and closes the components upstream.
//
// Threads: every operation, property and event on the thread that created the stream (the
// UI thread), except OnBufferFilled and OnBufferReady, which fire on the device's thread,
// and the Input's BufferLoad, which runs there for every refill (the generator is made
// for that). The device's thread only refills, queues and counts; an error it meets is
// posted to the owner's thread with the number of the run it belongs to, where the
// stream closes, fires OnError and raises the error through the Dispatcher (its
// presenter shows it). The owner's thread reads the state through atomics. No call on
// the owner's thread waits for the device's thread longer than one refill (a stop waits
// for a refill under way); the waits for the device's open and close notices are polls
// with a bound, each pause taken through the PollSleep given (real sleeping in the
// program, none in tests).
class TMMWaveOut : public TMMCustomSoundComponent {
public:
    using PollSleep = std::function<void(int milliseconds)>;
    using NotifyEvent = std::function<void(TMMWaveOut& sender)>;
    using ErrorEvent = std::function<void(TMMWaveOut& sender, const std::string& message)>;

    static constexpr int MaxBuffers = 500;

    TMMWaveOut(WaveOutDeviceSet& devices, Dispatcher& dispatcher, PollSleep sleep = {});
    ~TMMWaveOut() override;

    void Open();
    void Start();
    void Stop();
    void Close(); // never throws: an error fires OnError and is dropped
    void Pause();
    void Restart();
    void Reset();
    bool QueryDevice(int aDeviceID, const TWaveFormat* pwfx);

    StreamState CurrentState() const { return FState.load(); }
    // Started and not yet stopped: Playing, Paused, or Failed until that is handled.
    bool Running() const;
    int State() const; // as a set of TMMWaveOutState bits, for the callers of old
    int NumBuffers() const { return FNumBuffers; }
    void SetNumBuffers(int aValue); // below 2 ignored, above 500 limited
    int DeviceID() const { return FDeviceID; }
    void SetDeviceID(int aValue); // -1 the default device; out of range stored as -2
    QString ProductName() const { return FProductName; }
    uint32_t DriverVersion() const { return FDriverVersion; }
    void SetBufferSize(int aValue) override; // at least 32
    void SetPWaveFormat(const TWaveFormat* aValue) override;

    // Bytes handed back by the device since the last start, and its own position.
    uint64_t BytesPlayed() const;
    uint64_t DevicePosition() const { return FPosition.load(); }
    int QueuedBuffers() const { return FBufferCounter.load(); }
    // Buffers refilled on the device's thread since the last start.
    uint64_t Refills() const { return FRefills.load(); }

    // The stream's own pull: a whole BufferSize, trimmed to what the Input delivered.
    void BufferLoad(TWaveHdr* lpwh, bool& MoreBuffers) override;
    void BufferReady(TWaveHdr*) override {}

    // For a stream downstream of another driver.
    void Opened() override { Open(); }
    void Closed() override { Close(); }
    void Started() override { Start(); }
    void Paused() override { Pause(); }
    void Restarted() override { Restart(); }
    void Stopped() override { Stop(); }

    ErrorEvent OnError;
    NotifyEvent OnOpen, OnStart, OnPause, OnRestart, OnStop, OnClose;

private:
    [[noreturn]] void Error(const std::string& message);
    std::string DeviceError(const char* operation, int result);
    std::string WriteError(int result);
    bool DeviceOpen() const;
    bool WaitFor(const std::function<bool()>& done, int polls);
    void DeviceNotice(WaveOutNotice notice, TWaveHdr* hdr); // device thread
    void Notice(QEvent::Type kind, uint64_t run);           // owner's thread, posted
    int QueueBuffer(TWaveHdr* hdr);
    void FillRing(int count);
    void ReleaseBuffers();
    void Halt();
    void DoClose();

    // Refilling on the device's thread (TMMWaveOutThread.cpp).
    void StartFeeding();
    int StopFeeding(); // the device hands every buffer back; owner's thread
    void Refill(TWaveHdr* hdr);
    void FeedFailed(const std::string& message);
    void HandleFailure(uint64_t run); // owner's thread
    [[noreturn]] void RaiseFailure(); // owner's thread

    static const QEvent::Type FailNotice; // a refill failed

    WaveOutDeviceSet& FDevices;
    Dispatcher& FDispatcher;
    PollSleep FSleep;
    std::atomic<StreamState> FState{StreamState::Closed};
    std::atomic<bool> FAnnounced{false};   // between the device's open and close notices
    std::unique_ptr<NoticeWindow> FHandle; // where the posted notices arrive
    TMMAllocator FAllocator;
    std::unique_ptr<WaveOutHandle> FHWaveOut;
    std::array<TWaveHdr*, MaxBuffers> FWaveOutHdrs{};
    int FBuffersUsed = 0;
    std::atomic<int> FBufferCounter{0};
    std::atomic<uint64_t> FRun{0}; // the start a posted notice belongs to
    bool FClosing = false;
    bool FMoreBuffers = false;
    bool FDestroying = false;
    mutable std::mutex DataSection; // the bytes played and the failure text
    uint64_t FBytesPlayed = 0;
    std::string FThreadError;
    std::atomic<uint64_t> FPosition{0};
    std::atomic<uint64_t> FRefills{0};
    int FNumBuffers = 10;
    int FDeviceID = 0;
    QString FProductName;
    uint32_t FDriverVersion = 0;

    // The played buffers are refilled (set from the owner's thread, read by the device's).
    std::atomic<bool> FFeeding{false};
};

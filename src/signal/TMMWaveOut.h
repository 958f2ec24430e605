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

// States of a stream, a set of these bits.
enum TMMWaveOutState : int { wosClose = 1, wosOpen = 2, wosPlay = 4, wosPause = 8 };

// Plays a PCM stream on a wave-output device: a ring of NumBuffers buffers of BufferSize
// bytes is filled from the Input before playback starts; each buffer the device has
// played is refilled, in ring order, by pulling the Input again, and queued anew. The
// stream drives its chain: it opens, starts, stops and closes the components upstream.
//
// Threads: every operation, property and event on the thread that created the stream (the
// UI thread). The device thread only counts the buffers that come back and posts each one
// to that thread, where the refill runs through the Dispatcher; an error there closes the
// stream and reaches the Dispatcher's presenter. Waits for the device are polls with a
// bound, each pause taken through the PollSleep given (real sleeping in the program, none
// in tests).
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

    int State() const { return FState.load(); }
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
    uint64_t DevicePosition() const { return FPosition; }
    int QueuedBuffers() const { return FBufferCounter.load(); }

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
    bool DeviceOpen() const;
    bool WaitFor(const std::function<bool()>& done, int polls);
    void DeviceNotice(WaveOutNotice notice, TWaveHdr* hdr); // device thread
    void Notice(QEvent::Type kind, uint64_t run);           // UI thread, posted
    void BufferDone(uint64_t run);                          // UI thread, posted
    void LeaveHandler();
    void QueueBuffer(TWaveHdr* hdr);
    void UpdatePosition();
    void DoClose();
    void DropPostedNotices();

    WaveOutDeviceSet& FDevices;
    Dispatcher& FDispatcher;
    PollSleep FSleep;
    std::atomic<int> FState{wosClose};
    std::unique_ptr<NoticeWindow> FHandle; // where the posted notices arrive
    TMMAllocator FAllocator;
    std::unique_ptr<WaveOutHandle> FHWaveOut;
    std::array<TWaveHdr*, MaxBuffers> FWaveOutHdrs{};
    std::atomic<int> FBufferInIdx{0};
    int FBufferOutIdx = 0;
    int FBuffersUsed = 0;
    std::atomic<int> FBufferCounter{0};
    std::atomic<uint64_t> FRun{0}; // the start a done notice belongs to
    int FInHandler = 0;
    bool FStopIt = false;
    bool FCloseIt = false;
    std::atomic<bool> FStopping{false};
    std::atomic<bool> FReseting{false};
    bool FClosing = false;
    bool FPosted = false;
    bool FMoreBuffers = false;
    bool FDestroying = false;
    mutable std::mutex DataSection;
    uint64_t FBytesPlayed = 0;
    uint64_t FPosition = 0;
    int FNumBuffers = 10;
    int FDeviceID = 0;
    QString FProductName;
    uint32_t FDriverVersion = 0;
};

#include "signal/TMMWaveOut.h"

#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

// The stream's feeding thread: it takes the buffers the device has played, refills them
// from the Input and queues them again, until the owner's thread ends it or an error
// ends it, which is posted to the owner's thread.

void TMMWaveOut::StartFeeding()
{
    {
        std::lock_guard lock(FFeedLock);
        FDone.clear();
        FFeeding = true;
        FQuit = false;
    }
    const uint64_t run = FRun.fetch_add(1) + 1;
    FOutThread = std::thread([this, run] { Feed(run); });
}

void TMMWaveOut::StopFeeding()
{
    {
        std::lock_guard lock(FFeedLock);
        FQuit = true;
        FFeeding = false;
        FDone.clear();
    }
    FFeedWake.notify_all();
    if (FOutThread.joinable())
        FOutThread.join();
    FRun.fetch_add(1); // a failure posted by that run is out of date
    FHandle->removePosted(FailNotice);
}

void TMMWaveOut::Feed(uint64_t run)
{
    FDevices.feedingThreadStarted();
    for (;;) {
        TWaveHdr* hdr;
        {
            std::unique_lock lock(FFeedLock);
            FFeedWake.wait(lock, [this] { return FQuit || !FDone.empty(); });
            if (FQuit)
                return;
            hdr = FDone.front();
            FDone.pop_front();
        }
        try {
            Refill(hdr);
        } catch (const std::exception& e) {
            FeedFailed(run, e.what());
            return;
        }
    }
}

// One played buffer: counted, handed down the chain, refilled and queued again.
void TMMWaveOut::Refill(TWaveHdr* hdr)
{
    {
        std::lock_guard lock(DataSection);
        FBytesPlayed += hdr->dwBufferLength;
    }
    TMMCustomSoundComponent::BufferReady(hdr);
    uint64_t position = 0;
    if (const int r = FHWaveOut->position(position); r != WaveOutResult::Ok)
        throw EMMWaveOutError(DeviceError("WaveOutGetPosition", r));
    FPosition = position;
    bool more = true;
    BufferLoad(hdr, more);
    if (hdr->dwBufferLength == 0)
        throw EMMWaveOutError("Error filling wave buffer");
    if (const int r = QueueBuffer(hdr); r != WaveOutResult::Ok)
        throw EMMWaveOutError(WriteError(r));
    FRefills.fetch_add(1);
}

void TMMWaveOut::FeedFailed(uint64_t run, const std::string& message)
{
    {
        std::lock_guard lock(DataSection);
        FThreadError = message;
    }
    StreamState playing = StreamState::Playing;
    if (!FState.compare_exchange_strong(playing, StreamState::Failed)) {
        StreamState paused = StreamState::Paused;
        FState.compare_exchange_strong(paused, StreamState::Failed);
    }
    FHandle->post(FailNotice, run);
}

// The feeding thread's error reaches the owner: posted, or found by a Stop first.
void TMMWaveOut::HandleFailure(uint64_t run)
{
    if (run == FRun.load() && FState.load() == StreamState::Failed)
        RaiseFailure();
}

// The stream closes, OnError fires and the feeding thread's error is raised.
void TMMWaveOut::RaiseFailure()
{
    std::string message;
    {
        std::lock_guard lock(DataSection);
        message = FThreadError;
    }
    Close();
    Error(message);
}

#include "signal/TMMWaveOut.h"

#include "signal/NoticeWindow.h"
#include "signal/SignalErrors.h"

// Refilling on the device's thread: each buffer the device hands back is refilled from the
// Input and queued again inside its Done notice, until the owner's thread stops it or an
// error does, which is posted to the owner's thread.

void TMMWaveOut::StartFeeding()
{
    FRun.fetch_add(1);
    FFeeding.store(true);
}

// The device hands every buffer back (a refill under way finishes first, its buffer among
// them); returns the reset's result.
int TMMWaveOut::StopFeeding()
{
    FFeeding.store(false);
    const int r = FHWaveOut ? FHWaveOut->reset() : WaveOutResult::Ok;
    FRun.fetch_add(1); // a failure posted by the run that ended is out of date
    FHandle->removePosted(FailNotice);
    return r;
}

// One played buffer (device's thread): counted, handed down the chain, refilled and
// queued again.
void TMMWaveOut::Refill(TWaveHdr* hdr)
{
    try {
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
    } catch (const std::exception& e) {
        FeedFailed(e.what());
    }
}

// No further refill in this run; the state shows the failure at once, and its notice
// goes to the owner's thread.
void TMMWaveOut::FeedFailed(const std::string& message)
{
    FFeeding.store(false);
    {
        std::lock_guard lock(DataSection);
        FThreadError = message;
    }
    StreamState playing = StreamState::Playing;
    if (!FState.compare_exchange_strong(playing, StreamState::Failed)) {
        StreamState paused = StreamState::Paused;
        FState.compare_exchange_strong(paused, StreamState::Failed);
    }
    FHandle->post(FailNotice, FRun.load());
}

// The device thread's error reaches the owner: posted, or found by a Stop first.
void TMMWaveOut::HandleFailure(uint64_t run)
{
    if (run == FRun.load() && FState.load() == StreamState::Failed)
        RaiseFailure();
}

// The stream closes, OnError fires and the device thread's error is raised.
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

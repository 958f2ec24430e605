/*
 * Carries 8-bit mono buffers from the pushing thread to the UI-thread displays. BufferReady copies
 * each buffer into a three-slot LatestFrame, stamped with the current epoch. Each Trigger() takes
 * the newest slot and feeds slices of it to the displays. Accept and Halt move the connector in
 * and out of its MonitorRefresh and bump the epoch, so a buffer copied before a start, stop, pause
 * or loss of sight is dropped when it is taken.
 */
#include "signal/TMMConnector.h"

#include "signal/MonitorDisplay.h"
#include "signal/MonitorRefresh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

int64_t steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TMMConnector::TMMConnector(Clock clock) : FClock(clock ? std::move(clock) : Clock(steadyMicroseconds))
{
    // Only the oscilloscope view searches for trigger crossings; the spectrum starts its slices at
    // the plain offset.
    FViews[0].triggered = true;
}

TMMConnector::~TMMConnector()
{
    if (FRefresh)
        FRefresh->remove(this);
    // Unhooks the displays so that a later change of their Seen() cannot call into this destroyed
    // connector.
    for (View& v : FViews)
        if (v.display)
            v.display->SetSeenChanged({});
}

void TMMConnector::Watch(TMMDisplay* display)
{
    if (display)
        display->SetSeenChanged([this] { SeenChanged(); });
}

void TMMConnector::SetOscope1(TMMDisplay* display)
{
    if (FViews[0].display && FViews[0].display != display)
        FViews[0].display->SetSeenChanged({});
    FViews[0] = View{display, 0, 0, false, true};
    Watch(display);
    SeenChanged();
}

void TMMConnector::SetSpectrum1(TMMDisplay* display)
{
    if (FViews[1].display && FViews[1].display != display)
        FViews[1].display->SetSeenChanged({});
    FViews[1] = View{display, 0, 0, false, false};
    Watch(display);
    SeenChanged();
}

void TMMConnector::SeenChanged()
{
    // With no display attached the connector counts as seen; otherwise one seen display is enough.
    bool seen = !FViews[0].display && !FViews[1].display;
    for (const View& v : FViews)
        seen = seen || (v.display && v.display->Seen());
    if (seen == FSeen)
        return;
    FSeen = seen;
    if (FRunning) {
        if (seen) {
            Accept();
        } else {
            FAccepting = false;
            // Bumping the epoch makes Trigger() drop any frame already pushed under the old one.
            ++FEpoch;
            FData = nullptr;
            if (FRefresh)
                FRefresh->remove(this);
        }
    }
    if (OnSeen)
        OnSeen(seen);
}

void TMMConnector::SetRefresh(MonitorRefresh* refresh)
{
    if (FRefresh && FRunning)
        FRefresh->remove(this);
    FRefresh = refresh;
    if (FRefresh && FRunning)
        FRefresh->add(this);
}

void TMMConnector::SetEnabled(bool aValue)
{
    if (aValue == FEnabled)
        return;
    FEnabled = aValue;
    if (!IsStarted())
        return;
    if (aValue)
        Accept();
    else
        Halt(true);
}

void TMMConnector::SetPWaveFormat(const TWaveFormat* aValue)
{
    TMMDSPComponent::SetPWaveFormat(aValue);
    const TWaveFormat* f = PWaveFormat();
    // Only 8-bit mono PCM with a nonzero byte rate is usable; that byte rate then times the slices
    // in Refresh.
    FUsable = f && f->wFormatTag == WAVE_FORMAT_PCM && f->nChannels == 1 && f->wBitsPerSample == 8 &&
              f->nAvgBytesPerSec > 0;
    FBytesPerSecond = FUsable ? static_cast<int>(f->nAvgBytesPerSec) : 0;
    if (FUsable)
        for (View& v : FViews)
            if (v.display)
                v.display->SetSampleRate(static_cast<int>(f->nSamplesPerSec));
}

void TMMConnector::Opened()
{
    TMMDSPComponent::Opened();
    FData = nullptr;
    for (Frame& f : FFrames.slots())
        f.bytes.assign(static_cast<size_t>(std::max(BufferSize(), 0)), 128);
}

void TMMConnector::Closed()
{
    Halt(RefreshOnStop);
    TMMDSPComponent::Closed();
}

void TMMConnector::Started()
{
    TMMDSPComponent::Started();
    if (IsStarted() && FEnabled)
        Accept();
}

void TMMConnector::Stopped()
{
    TMMDSPComponent::Stopped();
    Halt(RefreshOnStop);
}

void TMMConnector::Paused()
{
    TMMDSPComponent::Paused();
    // Running() and the refresh membership stay as they are, so Restarted() only needs Accept().
    // Meanwhile the displays show a flat line instead of going blank.
    if (!FRunning)
        return;
    FAccepting = false;
    ++FEpoch;
    FData = nullptr;
    ShowSilence();
}

void TMMConnector::Restarted()
{
    TMMDSPComponent::Restarted();
    if (FRunning)
        Accept();
}

void TMMConnector::Accept()
{
    ++FEpoch;
    FData = nullptr;
    FRunning = true;
    // Data is taken only for a usable format with a display in sight, while the refresh is joined
    // whenever a display is in sight.
    FAccepting = FUsable && FSeen;
    if (FRefresh && FSeen)
        FRefresh->add(this);
}

void TMMConnector::Halt(bool blank)
{
    FAccepting = false;
    ++FEpoch;
    FData = nullptr;
    const bool wasRunning = FRunning;
    FRunning = false;
    if (wasRunning && FRefresh)
        FRefresh->remove(this);
    if (blank)
        for (View& v : FViews)
            if (v.display)
                v.display->ResetData();
}

void TMMConnector::ShowSilence()
{
    for (View& v : FViews) {
        if (!v.display)
            continue;
        const std::vector<uint8_t> silence(static_cast<size_t>(v.display->SliceLength()), 128);
        v.display->RefreshPCMData(silence.data());
    }
}

void TMMConnector::BufferReady(TWaveHdr* lpwh)
{
    // While not accepting, the buffer still passes down the chain; only the copy is skipped.
    if (FAccepting.load(std::memory_order_acquire))
        NewBuffer(lpwh->lpData, static_cast<int>(lpwh->dwBytesRecorded));
    TMMDSPComponent::BufferReady(lpwh);
}

void TMMConnector::NewBuffer(const char* data, int length)
{
    Frame& f = FFrames.back();
    f.length = std::clamp(length, 0, static_cast<int>(f.bytes.size()));
    std::memcpy(f.bytes.data(), data, static_cast<size_t>(f.length));
    f.arrival = FClock();
    // The frame is stamped with the epoch current at copy time, and Trigger() compares that stamp
    // with the epoch then current.
    f.epoch = FEpoch.load(std::memory_order_acquire);
    FFrames.publish();
}

int TMMConnector::FindTrigger(const uint8_t* data, int from, int length, TMMTriggerMode mode, int level)
{
    // Each step tests the pair (i-1, i), so the earliest result is from + 1, and a length below 2
    // finds nothing.
    for (int i = std::max(from, 0) + 1; i < length; ++i) {
        const int a = data[i - 1], b = data[i];
        if ((mode == tmDownFlank && a > level && b <= level) ||
            (mode == tmUpFlank && a < level && b >= level))
            return i;
    }
    return -1;
}

void TMMConnector::Trigger()
{
    if (!FRunning)
        return;
    if (FFrames.take()) {
        const Frame& f = FFrames.front();
        // A frame stamped with an older epoch is taken but shown nowhere: both views lose their
        // pending data until the next buffer.
        FData = f.epoch == FEpoch.load(std::memory_order_relaxed) ? &f : nullptr;
        for (View& v : FViews) {
            v.offset = 0;
            v.pending = FData != nullptr;
        }
    }
    if (FData) {
        const int64_t elapsed = FClock() - FData->arrival;
        for (View& v : FViews)
            if (v.display && v.pending && v.display->Seen())
                Refresh(v, *FData, elapsed);
    }
    if (OnTrigger)
        OnTrigger(*this);
}

void TMMConnector::Refresh(View& v, const Frame& frame, int64_t elapsed)
{
    const int length = v.display->SliceLength();
    // Maps percent to a sample value around 128: 0 gives 128, 50 gives lround(63.5) + 128 = 192,
    // and -100 gives 1.
    const int level = static_cast<int>(std::lround(std::clamp(TriggerLevel, -100, 100) * 127 / 100.0)) + 128;
    const uint8_t* shown = nullptr;
    // Walks forward through every due slice but shows only the last one, so a late refresh jumps
    // to the newest data.
    while (v.pending) {
        // The slice at offset k is due once k / FBytesPerSecond seconds have passed. At 88200
        // bytes per second, offset 512 waits until elapsed reaches about 5805 microseconds.
        if (Synchronize && v.offset > 0 && int64_t(v.offset) * 1000000 > elapsed * FBytesPerSecond)
            break; // not due yet
        int start = v.offset;
        if (v.triggered && TriggerMode != tmNone) {
            const int found = FindTrigger(frame.bytes.data(), v.offset, frame.length, TriggerMode, level);
            if (found >= 0)
                start = found;
        }
        // A slice that would overrun ends this buffer for the view. With a 2048-byte frame and
        // 512-sample slices, this happens for any start above 1536.
        if (start + length > frame.length) {
            v.pending = false;
            break;
        }
        shown = frame.bytes.data() + start;
        v.offset = start + length;
    }
    if (shown) {
        v.shownAt = static_cast<int>(shown - frame.bytes.data());
        v.display->RefreshPCMData(shown);
    }
}

#pragma once

#include "signal/LatestFrame.h"
#include "signal/TMMDSPComponent.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class MonitorRefresh;
class TMMDisplay;

// Alignment of the oscilloscope's trace.
enum TMMTriggerMode : int { tmNone = 0, tmUpFlank = 1, tmDownFlank = 2 };

// The end of a monitor chain: keeps the newest buffer the trigger pushes and feeds the
// displays from it. Each new buffer restarts both displays at its beginning; with
// Synchronize set, the slice at offset k of a buffer is due k / (bytes per second) after
// the buffer arrived (the slice at 0 at once), and each refresh shows the latest slice
// that is due. The oscilloscope's slice starts at the first trigger crossing at or after
// the offset (TriggerMode, TriggerLevel in percent of full scale around 128): on the down
// flank a sample above the level followed by one at or below it, on the up flank one
// below followed by one at or above; the slice starts at the second of the two, or at the
// offset when there is no crossing. A slice that would run past the end of the data ends
// the display's refresh until the next buffer. The displays take 8-bit mono data; with
// any other format they stay blank.
//
// While the chain is started the connector is in its MonitorRefresh, which calls
// Trigger() every 25 ms; stopping or closing the chain (or disabling the connector)
// takes it out and, with RefreshOnStop, blanks the displays; a pause shows silence.
// While none of its displays can be seen (TMMDisplay::Seen) it is out of the refresh and
// takes no data, the displays keeping what they showed, and OnSeen tells the chain's
// driver so, which then pulls nothing either; a display not seen is not refreshed.
//
// Threads. BufferReady (and NewBuffer) on the one thread that pushes, the trigger's worker:
// it copies the data into a LatestFrame and never waits. Everything else on the UI
// thread. The chain must not push while it opens (the frames are sized then).
class TMMConnector : public TMMDSPComponent {
public:
    using Clock = std::function<int64_t()>; // microseconds of a steady clock; any thread
    using NotifyEvent = std::function<void(TMMConnector& sender)>;

    explicit TMMConnector(Clock clock = {});
    ~TMMConnector() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue);
    bool Synchronize = true;
    TMMTriggerMode TriggerMode = tmNone;
    int TriggerLevel = 0; // percent of full scale, -100..100
    bool RefreshOnStop = true;

    TMMDisplay* Oscope1() const { return FViews[0].display; }
    void SetOscope1(TMMDisplay* display);
    TMMDisplay* Spectrum1() const { return FViews[1].display; }
    void SetSpectrum1(TMMDisplay* display);
    void SetRefresh(MonitorRefresh* refresh);

    // Started and taking data (in its refresh).
    bool Running() const { return FRunning; }
    // Where the oscilloscope's last slice began in its buffer.
    int OscopeStart() const { return FViews[0].shownAt; }

    void Opened() override;
    void Closed() override;
    void Started() override;
    void Stopped() override;
    void Paused() override;
    void Restarted() override;
    void SetPWaveFormat(const TWaveFormat* aValue) override;

    // Takes the buffer (pushing thread), then passes it on.
    void BufferReady(TWaveHdr* lpwh) override;
    void NewBuffer(const char* data, int length); // pushing thread
    // One refresh of the displays. UI thread.
    void Trigger();

    NotifyEvent OnTrigger; // after each refresh
    // Whether any of its displays can be seen, after each change.
    std::function<void(bool seen)> OnSeen;
    bool Seen() const { return FSeen; }

    // The start of the first crossing at or after from (the later sample of the pair), or
    // -1. level is the centre value plus the trigger level, 128 for 0 %.
    static int FindTrigger(const uint8_t* data, int from, int length, TMMTriggerMode mode, int level);

private:
    struct Frame {
        std::vector<uint8_t> bytes;
        int length = 0;
        int64_t arrival = 0; // microseconds
        uint64_t epoch = 0;
    };
    struct View {
        TMMDisplay* display = nullptr;
        int offset = 0;
        int shownAt = 0;
        bool pending = false;
        bool triggered = false;
    };

    void Halt(bool blank); // leaves the refresh
    void Refresh(View& view, const Frame& frame, int64_t elapsed);
    void ShowSilence();
    void Accept();
    void SeenChanged();
    void Watch(TMMDisplay* display);

    Clock FClock;
    MonitorRefresh* FRefresh = nullptr;
    View FViews[2]; // the oscilloscope, the spectrum
    bool FEnabled = true;
    bool FRunning = false;
    bool FSeen = true; // any of the displays can be seen
    bool FPausedData = false;
    bool FUsable = false; // 8-bit mono PCM
    int FBytesPerSecond = 0;
    const Frame* FData = nullptr; // the frame being shown, the consumer's front
    std::atomic<bool> FAccepting{false};
    std::atomic<uint64_t> FEpoch{0}; // frames of another epoch are dropped
    LatestFrame<Frame> FFrames;
};

#pragma once

#include "platform/WaveTypes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The wave-output device API: a set of output devices, each opened with a format and a
// notice callback, fed with prepared buffers that come back one by one as played.
//
// Result codes: 0 is success; the WaveOutResult values below, or a backend's own codes,
// whose text errorText() gives.
namespace WaveOutResult {
inline constexpr int Ok = 0;
inline constexpr int Error = 1;         // unspecified failure
inline constexpr int BadDeviceId = 2;   // device index out of range
inline constexpr int NotEnabled = 3;    // the device is not usable now
inline constexpr int Allocated = 4;     // the device is in use
inline constexpr int InvalidHandle = 5; // the handle is closed
inline constexpr int NoMem = 7;         // out of memory
inline constexpr int InvalidParam = 11; // a null or malformed argument
inline constexpr int BadFormat = 32;    // the format cannot be played
inline constexpr int StillPlaying = 33; // buffers are still queued
inline constexpr int Unprepared = 34;   // the header was not prepared
} // namespace WaveOutResult

// What the device tells its owner. Delivered on the device's own thread (or, for a
// device driven by hand, on the thread that drives it); a device may also send the notices
// of a call (the Done notices of a reset, the Close notice) on the caller's thread before
// the call returns. An owner may write again from inside a Done notice (the stream refills
// the played buffer and queues it there, on the device's thread); a device sends its
// notices outside its own locks and never from inside a write.
enum class WaveOutNotice { Open, Close, Done };

// hdr is the played buffer for Done, null otherwise.
using WaveOutCallback = std::function<void(WaveOutNotice notice, TWaveHdr* hdr)>;

struct WaveOutCaps {
    QString productName;
    uint32_t driverVersion = 0;
};

// One open device. Any thread may call it, also two at once (the stream writes from the
// device's thread, inside its Done notices, and pauses, resets and closes from the UI
// thread); the done notices come from the device's thread.
class WaveOutHandle {
public:
    virtual ~WaveOutHandle() = default;
    virtual int prepare(TWaveHdr* hdr) = 0;
    virtual int unprepare(TWaveHdr* hdr) = 0;
    // Queues a prepared buffer; it comes back with a Done notice and WHDR_DONE set.
    virtual int write(TWaveHdr* hdr) = 0;
    // Holds playback; queued buffers wait.
    virtual int pause() = 0;
    virtual int restart() = 0;
    // Returns every queued buffer at once, each with a Done notice, all of them before it
    // returns.
    virtual int reset() = 0;
    // Closes the device: refused with StillPlaying while buffers are queued. Sends the
    // Close notice. The handle may then be destroyed.
    virtual int close() = 0;
    // Bytes played since open (or since the last reset).
    virtual int position(uint64_t& bytes) = 0;
    // A device may finish opening in the background: Ok, or why it could not open, in
    // which case the buffers queued came back and every write is refused.
    virtual int openResult() { return WaveOutResult::Ok; }
};

// Header bookkeeping shared by the devices: prepare and unprepare a header (checked), and
// hand a queued header back as played.
namespace WaveHeaders {
int prepare(TWaveHdr* hdr);
int unprepare(TWaveHdr* hdr);
// Checks that a header may be queued and marks it queued.
int enqueue(TWaveHdr* hdr);
void markDone(TWaveHdr* hdr);
} // namespace WaveHeaders

// The set of output devices the program may play on; index 0 and up, -1 the default one.
// Any thread.
class WaveOutDeviceSet {
public:
    virtual ~WaveOutDeviceSet() = default;
    virtual int deviceCount() = 0;
    virtual int caps(int deviceId, WaveOutCaps& caps) = 0;
    // Ok when the device can play the format.
    virtual int query(int deviceId, const TWaveFormat& format) = 0;
    // Opens the device; on Ok, handle holds it and the Open notice follows. A device may
    // return before it has finished opening (see WaveOutHandle::openResult).
    virtual int open(int deviceId, const TWaveFormat& format, WaveOutCallback callback,
                     std::unique_ptr<WaveOutHandle>& handle) = 0;
    // The text for a result code; empty when there is none.
    virtual QString errorText(int result);
};

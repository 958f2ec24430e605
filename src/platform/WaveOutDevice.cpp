/*
 * Gives the default message text for each result code, plus the header-flag bookkeeping every
 * device shares. A header must be prepared before it can be queued, cannot be unprepared while it
 * is queued, and leaves the queue marked done.
 */
#include "platform/WaveOutDevice.h"

QString WaveOutDeviceSet::errorText(int result)
{
    switch (result) {
    case WaveOutResult::Ok:
        return QStringLiteral("The command completed successfully.");
    case WaveOutResult::Error:
        return QStringLiteral("Unspecified error.");
    case WaveOutResult::BadDeviceId:
        return QStringLiteral("The specified device ID is out of range.");
    case WaveOutResult::NotEnabled:
        return QStringLiteral("The driver was not enabled.");
    case WaveOutResult::Allocated:
        return QStringLiteral("The specified device is already in use.");
    case WaveOutResult::InvalidHandle:
        return QStringLiteral("The specified device handle is invalid.");
    case WaveOutResult::NoMem:
        return QStringLiteral("Unable to allocate or lock memory.");
    case WaveOutResult::InvalidParam:
        return QStringLiteral("An invalid parameter was passed to a system function.");
    case WaveOutResult::BadFormat:
        return QStringLiteral("The specified format is not supported.");
    case WaveOutResult::StillPlaying:
        return QStringLiteral("There are still buffers in the queue.");
    case WaveOutResult::Unprepared:
        return QStringLiteral("The header was not prepared.");
    // A backend's own codes end up here with an empty string, unless the backend overrides
    // errorText().
    default:
        return {};
    }
}

int WaveHeaders::prepare(TWaveHdr* hdr)
{
    // A header without a data pointer is refused; its length is not checked.
    if (!hdr || !hdr->lpData)
        return WaveOutResult::InvalidParam;
    hdr->dwFlags |= WHDR_PREPARED;
    return WaveOutResult::Ok;
}

int WaveHeaders::unprepare(TWaveHdr* hdr)
{
    if (!hdr)
        return WaveOutResult::InvalidParam;
    // A queued header keeps its prepared flag until markDone() clears WHDR_INQUEUE.
    if (hdr->dwFlags & WHDR_INQUEUE)
        return WaveOutResult::StillPlaying;
    hdr->dwFlags &= ~WHDR_PREPARED;
    return WaveOutResult::Ok;
}

int WaveHeaders::enqueue(TWaveHdr* hdr)
{
    if (!hdr)
        return WaveOutResult::InvalidParam;
    if (!(hdr->dwFlags & WHDR_PREPARED))
        return WaveOutResult::Unprepared;
    // Clearing WHDR_DONE lets a played header be queued again without unpreparing it; other flags
    // are kept.
    hdr->dwFlags = (hdr->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    return WaveOutResult::Ok;
}

void WaveHeaders::markDone(TWaveHdr* hdr)
{
    // hdr must not be null. WHDR_PREPARED stays set, so the owner can write the same header again.
    hdr->dwFlags = (hdr->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
}

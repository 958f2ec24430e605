#pragma once

#include <atomic>
#include <cstdint>

// The PCM format description and the buffer header that travel through the audio chain
// and reach the wave-output device. Plain data; the thread rules are those of the owner.

#pragma pack(push, 1)
// The wave-format record: 18 bytes, followed by cbSize extra bytes for formats other
// than PCM.
struct TWaveFormat {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(TWaveFormat) == 18);

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Header flags.
inline constexpr uint32_t WHDR_DONE = 0x01;     // the device has played the buffer
inline constexpr uint32_t WHDR_PREPARED = 0x02; // prepared for the device
inline constexpr uint32_t WHDR_INQUEUE = 0x10;  // queued at the device

// The header of one buffer. dwFlags is written by the device thread (done) and read by
// the owner's thread, hence atomic; every other field belongs to whoever holds the
// buffer at the time.
struct TWaveHdr {
    char* lpData = nullptr;
    uint32_t dwBufferLength = 0;
    uint32_t dwBytesRecorded = 0;
    uintptr_t dwUser = 0;
    std::atomic<uint32_t> dwFlags{0};
    uint32_t dwLoops = 0;
    TWaveHdr* lpNext = nullptr;
};

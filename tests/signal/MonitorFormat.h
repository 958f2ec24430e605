#pragma once

#include "platform/WaveTypes.h"

// The monitor chain's format: PCM, 1 channel, 8 bits, 88200 samples a second.
inline TWaveFormat monitorFormat()
{
    TWaveFormat f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = 88200;
    f.nAvgBytesPerSec = 88200;
    f.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    return f;
}

#pragma once

#include <cstdint>

// A display the monitor connector feeds with slices of 8-bit unsigned mono samples (128
// is the centre line). Until the first slice and after ResetData() it is blank. UI thread
// only.
class TMMDisplay {
public:
    virtual ~TMMDisplay() = default;

    // Samples the display takes per slice.
    virtual int SliceLength() const = 0;
    // Shows SliceLength() samples.
    virtual void RefreshPCMData(const uint8_t* samples) = 0;
    // Blanks the display.
    virtual void ResetData() = 0;
    // Samples per second of the data that will come.
    virtual void SetSampleRate(int rate) = 0;
};

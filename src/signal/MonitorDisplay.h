#pragma once

#include <cstdint>
#include <functional>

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

    // Whether the display can be seen (its page shown, its window not minimised), as its
    // view reports it; a display without a view counts as seen. A display nobody sees is
    // not fed.
    bool Seen() const { return m_seen; }
    void SetSeen(bool seen)
    {
        if (seen == m_seen)
            return;
        m_seen = seen;
        if (m_seenChanged)
            m_seenChanged();
    }
    // Called after each change of Seen() (by the connector that feeds the display).
    void SetSeenChanged(std::function<void()> handler) { m_seenChanged = std::move(handler); }

private:
    bool m_seen = true;
    std::function<void()> m_seenChanged;
};

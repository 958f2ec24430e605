#pragma once

#include <array>
#include <atomic>

// Hands the newest frame from one producer thread to one consumer thread. Neither side
// ever waits for the other and no frame is torn: three slots circulate, one owned by the
// producer (back), one by the consumer (front) and one in the middle. The producer writes
// into back() and publishes it, swapping it with the middle slot; the consumer takes the
// middle slot when it holds a frame it has not seen, swapping it with its front. Frames
// the consumer never took are overwritten: only the latest counts.
//
// Memory order: publish() exchanges the middle index with acq_rel. Its release half makes
// every write into the published slot visible to the consumer whose take() exchange
// (acquire) reads that index; its acquire half orders the producer's later writes into the
// slot it got back after the consumer's reads of that slot, which the consumer released
// with its own exchange in take(). The fresh bit travels in the same atomic word as the
// index, so "which slot" and "is it new" are seen together.
//
// Threads: back() and publish() on the producer's thread only; take() and front() on the
// consumer's thread only; slots() (sizing the frames) only while neither side runs.
template <typename Frame> class LatestFrame {
public:
    // The producer's slot, to be filled before publish().
    Frame& back() { return m_slots[m_back]; }
    void publish()
    {
        const int old = m_middle.exchange(m_back | Fresh, std::memory_order_acq_rel);
        m_back = old & IndexMask;
    }

    // True when a frame arrived since the last take; it is then front().
    bool take()
    {
        if (!(m_middle.load(std::memory_order_relaxed) & Fresh))
            return false;
        const int old = m_middle.exchange(m_front, std::memory_order_acq_rel);
        m_front = old & IndexMask;
        return true;
    }
    const Frame& front() const { return m_slots[m_front]; }

    std::array<Frame, 3>& slots() { return m_slots; }

private:
    static constexpr int Fresh = 4;
    static constexpr int IndexMask = 3;

    std::array<Frame, 3> m_slots{};
    int m_back = 0;
    int m_front = 1;
    std::atomic<int> m_middle{2};
};

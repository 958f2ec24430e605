#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// The two wave tables of a generator: the one in use and the one a rebuild goes into. A
// reader pins the current table for the length of a fill without taking a lock; the
// owner builds a new table aside and publishes it into the other slot once no reader
// holds that slot any more (a wait of at most one fill).
//
// Threads: publish() from the owner's thread only; read() from any one thread at a time.
class WaveTableSlots {
public:
    static constexpr int Size = 100000;
    using Table = std::array<int16_t, Size>;

    WaveTableSlots(); // both tables zero

    // Holds the current table until destroyed.
    class Reader {
    public:
        explicit Reader(const WaveTableSlots& slots);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        const Table& table() const { return *m_table; }

    private:
        const WaveTableSlots& m_slots;
        int m_slot;
        const Table* m_table;
    };

    Reader read() const { return Reader(*this); }
    void publish(std::unique_ptr<Table> table);

private:
    std::unique_ptr<Table> m_tables[2];
    std::atomic<int> m_current{0};
    mutable std::atomic<int> m_readers[2] = {0, 0};
};

#include "signal/WaveTableSlots.h"

#include <thread>

WaveTableSlots::WaveTableSlots()
{
    m_tables[0] = std::make_unique<Table>();
    m_tables[1] = std::make_unique<Table>();
}

WaveTableSlots::Reader::Reader(const WaveTableSlots& slots) : m_slots(slots)
{
    for (;;) {
        m_slot = slots.m_current.load();
        slots.m_readers[m_slot].fetch_add(1);
        if (slots.m_current.load() == m_slot)
            break; // published before the count went up: the owner will not touch it now
        slots.m_readers[m_slot].fetch_sub(1);
    }
    m_table = slots.m_tables[m_slot].get();
}

WaveTableSlots::Reader::~Reader()
{
    m_slots.m_readers[m_slot].fetch_sub(1);
}

void WaveTableSlots::publish(std::unique_ptr<Table> table)
{
    const int spare = 1 - m_current.load();
    while (m_readers[spare].load() != 0)
        std::this_thread::yield(); // a fill that began before the last publish
    m_tables[spare].swap(table);
    m_current.store(spare);
}

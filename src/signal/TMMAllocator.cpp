/*
 * Tracks every block handed out, with its size and a use count. A release only lowers the count,
 * and a later request of the same size takes the first unused block.
 */
#include "signal/TMMAllocator.h"

#include <algorithm>
#include <cstdlib>

TMMAllocator::~TMMAllocator()
{
    Discard();
}

void* TMMAllocator::AllocBuffer(bool zeroFill, size_t size)
{
    std::lock_guard lock(m_mutex);
    for (Entry& e : m_entries) {
        // A reused block keeps its old contents, because zeroFill applies only to blocks newly
        // allocated.
        if (e.uses == 0 && e.size == size) {
            ++e.uses;
            return e.block;
        }
    }
    void* block = zeroFill ? std::calloc(1, size) : std::malloc(size);
    if (!block)
        return nullptr;
    // If the list cannot grow, the new block is freed again so that it is not lost outside the
    // pool.
    try {
        m_entries.push_back({block, size, 1});
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void TMMAllocator::FreeBuffer(void* block)
{
    std::lock_guard lock(m_mutex);
    // An unknown block, or one already unused, leaves every count unchanged.
    for (Entry& e : m_entries)
        if (e.block == block && e.uses > 0)
            --e.uses;
}

void TMMAllocator::Discard()
{
    std::lock_guard lock(m_mutex);
    for (Entry& e : m_entries)
        std::free(e.block);
    m_entries.clear();
}

void TMMAllocator::DiscardFreeBuffers()
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [](const Entry& e) {
        if (e.uses != 0)
            return false;
        std::free(e.block);
        return true;
    });
}

void TMMAllocator::DiscardBuffer(void* block)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [block](const Entry& e) {
        // The block is freed whatever its use count.
        if (e.block != block)
            return false;
        std::free(e.block);
        return true;
    });
}

size_t TMMAllocator::BlockCount() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// A pool of memory blocks that are reused rather than freed: FreeBuffer only marks a block
// unused, and the next request of the same size gets it back with its contents. Any
// thread; guarded by its own lock.
class TMMAllocator {
public:
    TMMAllocator() = default;
    ~TMMAllocator();
    TMMAllocator(const TMMAllocator&) = delete;
    TMMAllocator& operator=(const TMMAllocator&) = delete;

    // An unused block of exactly size bytes, else a new one (zero-filled if asked);
    // null when memory runs out.
    void* AllocBuffer(bool zeroFill, size_t size);
    void FreeBuffer(void* block);
    void Discard();            // frees every block
    void DiscardFreeBuffers(); // frees the unused blocks
    void DiscardBuffer(void* block);
    size_t BlockCount() const;

private:
    struct Entry {
        void* block;
        size_t size;
        int uses;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

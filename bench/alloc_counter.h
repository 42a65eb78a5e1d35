// Counts the program's heap allocations through operator new, with the bytes live and their peak,
// so that a benchmark can report allocations per call and the memory a build needs and keeps.
// Include it in exactly one source file of a benchmark program: it replaces operator new/delete.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace alloc_counter {

// The replaced operators all go through allocate or release, which keep three shared counters: a
// call count that only grows, the bytes live now and the highest live total seen. Scope and
// reset_peak mark the start of a measured stretch against these counters. Relaxed ordering is
// enough because no other data is published through them.
inline std::atomic<std::int64_t> allocations{0};
inline std::atomic<std::int64_t> live_bytes{0};
inline std::atomic<std::int64_t> peak_bytes{0};

inline void note_allocation(void* block) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the total before the addition, so the size is added again to get the new
    // one. The usable size is counted, not the requested one, because a release has only the
    // pointer and must subtract the same amount.
    const auto live = live_bytes.fetch_add(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed) +
                      std::int64_t(malloc_usable_size(block));
    auto peak = peak_bytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak: with live at 500 and peak at 300, another thread raising the
    // peak to 600 ends the loop without a store.
    while (live > peak && !peak_bytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

inline void note_release(void* block) {
    if (block) live_bytes.fetch_sub(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
}

inline void* allocate(std::size_t size, std::size_t alignment) {
    // malloc(0) may return null, which would pass for a failure, so one byte is requested. For
    // larger alignments the size is rounded up to a multiple: 100 bytes at 64 become 128.
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size ? size : 1)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!block) throw std::bad_alloc();
    note_allocation(block);
    return block;
}

inline void release(void* block) {
    // The size has to be read while the block is still allocated.
    note_release(block);
    std::free(block);
}

// Allocations made since construction.
class Scope {
public:
    // The counter is shared by the whole program, so other threads' allocations count too.
    Scope() : start_(allocations.load(std::memory_order_relaxed)) {}
    std::int64_t count() const { return allocations.load(std::memory_order_relaxed) - start_; }

private:
    std::int64_t start_;
};

// Starts a new peak from the bytes live now.
inline void reset_peak() { peak_bytes.store(live_bytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace alloc_counter

void* operator new(std::size_t size) { return alloc_counter::allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return alloc_counter::allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return alloc_counter::allocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return alloc_counter::allocate(size, std::size_t(alignment));
}
// An exception leaving a noexcept function would end the program, so failure becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloc_counter::allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloc_counter::allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { alloc_counter::release(block); }
void operator delete[](void* block) noexcept { alloc_counter::release(block); }
// The size and alignment arguments can be ignored: free takes blocks from both malloc and
// aligned_alloc.
void operator delete(void* block, std::size_t) noexcept { alloc_counter::release(block); }
void operator delete[](void* block, std::size_t) noexcept { alloc_counter::release(block); }
void operator delete(void* block, std::align_val_t) noexcept { alloc_counter::release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { alloc_counter::release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { alloc_counter::release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { alloc_counter::release(block); }

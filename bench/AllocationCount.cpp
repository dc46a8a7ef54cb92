// The replacements hand every request straight to glibc's own allocator (__libc_malloc and
// its kin, which glibc exports for exactly this), so a block from either form may be freed by
// the other and free itself needs no replacement. operator new does not go through the
// replaced malloc: each request is counted once, under the name it was made by. Relaxed
// atomics: the engine's workers allocate too, and only the totals are read.
#include "bench/AllocationCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

#include "HeapMemory.h"
#include "VirtualMemory.h"

extern "C" {
void* __libc_malloc(size_t bytes);
void* __libc_calloc(size_t count, size_t bytes);
void* __libc_realloc(void* block, size_t bytes);
void* __libc_memalign(size_t alignment, size_t bytes);
}

namespace {

std::atomic<uint64_t> g_news{0};
std::atomic<uint64_t> g_mallocs{0};

void Count(std::atomic<uint64_t>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }

void* New(size_t bytes) {
    Count(g_news);
    // operator new(0) must still return a distinct block.
    void* block = __libc_malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* NewAligned(size_t bytes, std::align_val_t alignment) {
    Count(g_news);
    void* block = __libc_memalign(static_cast<size_t>(alignment), bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

namespace bench {

AllocationCount AllocationsSoFar() {
    return {g_news.load(std::memory_order_relaxed), g_mallocs.load(std::memory_order_relaxed),
            platform::VirtualBlocksCommitted(), platform::HeapBlocksAllocated()};
}

AllocationCount operator-(const AllocationCount& later, const AllocationCount& earlier) {
    return {later.news - earlier.news, later.mallocs - earlier.mallocs,
            later.virtuals - earlier.virtuals, later.heaps - earlier.heaps};
}

}  // namespace bench

void* operator new(size_t bytes) { return New(bytes); }
void* operator new[](size_t bytes) { return New(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    Count(g_news);
    return __libc_malloc(bytes == 0 ? 1 : bytes);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
    Count(g_news);
    return __libc_malloc(bytes == 0 ? 1 : bytes);
}
void* operator new(size_t bytes, std::align_val_t alignment) {
    return NewAligned(bytes, alignment);
}
void* operator new[](size_t bytes, std::align_val_t alignment) {
    return NewAligned(bytes, alignment);
}
void* operator new(size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    Count(g_news);
    return __libc_memalign(static_cast<size_t>(alignment), bytes == 0 ? 1 : bytes);
}
void* operator new[](size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    Count(g_news);
    return __libc_memalign(static_cast<size_t>(alignment), bytes == 0 ? 1 : bytes);
}

extern "C" {

void* malloc(size_t bytes) noexcept {
    Count(g_mallocs);
    return __libc_malloc(bytes);
}

void* calloc(size_t count, size_t bytes) noexcept {
    Count(g_mallocs);
    return __libc_calloc(count, bytes);
}

void* realloc(void* block, size_t bytes) noexcept {
    Count(g_mallocs);
    return __libc_realloc(block, bytes);
}

void* memalign(size_t alignment, size_t bytes) noexcept {
    Count(g_mallocs);
    return __libc_memalign(alignment, bytes);
}

void* aligned_alloc(size_t alignment, size_t bytes) noexcept {
    Count(g_mallocs);
    return __libc_memalign(alignment, bytes);
}

int posix_memalign(void** block, size_t alignment, size_t bytes) noexcept {
    Count(g_mallocs);
    // posix_memalign's own checks: a power of two that is a multiple of sizeof(void*).
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* taken = __libc_memalign(alignment, bytes);
    if (taken == nullptr) return ENOMEM;
    *block = taken;
    return 0;
}

}  // extern "C"

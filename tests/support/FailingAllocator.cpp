/*
 * Every form of operator new below ends in Allocate and every form of delete in Free, so two
 * atomic counters see all the traffic. g_allocationsLeft is the grant that TakeAllocation spends
 * before any memory is taken; g_live rises once a block exists and falls when it is freed. The
 * grant starts negative, so allocation is unlimited until a test calls SetAllocationsLeft.
 */
#include "tests/support/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic: a worker thread of the engine may allocate while the test's thread sets a grant.
std::atomic<long> g_allocationsLeft{-1};
std::atomic<long> g_live{0};

bool TakeAllocation() {
    long left = g_allocationsLeft.load();
    // A grant of 2 goes 2, 1, 0 and then refuses. A failed exchange reloads left, so zero is
    // checked again before each try and the count cannot slip from 0 to -1, which would mean
    // unlimited.
    while (left != 0)
        if (left < 0 || g_allocationsLeft.compare_exchange_weak(left, left - 1)) return true;
    return false;
}

void* Allocate(size_t size, size_t alignment) {
    if (!TakeAllocation()) throw std::bad_alloc();
    // malloc(0) may return null, which would be taken for exhaustion below, while operator new
    // must return a non-null pointer even for size 0.
    if (size == 0) size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!p) throw std::bad_alloc();
    ++g_live;
    return p;
}

void Free(void* p) noexcept {
    if (!p) return;
    // Counted only after the null check, since deleting null is legal and matches no allocation.
    --g_live;
    std::free(p);
}

void* AllocateOrNull(size_t size, size_t alignment) noexcept {
    // The nothrow forms are noexcept, so an escaping bad_alloc would terminate the program.
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void SetAllocationsLeft(long allowed) { g_allocationsLeft = allowed; }
long LiveAllocations() { return g_live.load(); }

void* operator new(size_t size) { return Allocate(size, 0); }
void* operator new[](size_t size) { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return Allocate(size, size_t(a)); }
void* operator new[](size_t size, std::align_val_t a) { return Allocate(size, size_t(a)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, 0);
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, size_t(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, size_t(a));
}

// Size and alignment can be ignored in all the forms below, because free accepts blocks from both
// malloc and aligned_alloc.
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }

// A global allocator that a test can tell to fail, for executables that link
// tests/support/FailingAllocator.cpp. It replaces every form of operator new and delete and
// forwards to malloc and free, so the sanitizers still see (and check) every block.
#pragma once

#include <cstddef>

// Grants `allowed` further allocations, after which every one throws std::bad_alloc (or
// gives null for the nothrow forms) until the grant is lifted; negative lifts it.
void SetAllocationsLeft(long allowed);
// Blocks handed out and not yet freed, over the whole executable.
long LiveAllocations();

// Runs op with `allowed` allocations granted, then lets allocation succeed again.
template <typename Op>
auto WithAllocations(long allowed, Op op) {
    SetAllocationsLeft(allowed);
    const auto result = op();
    SetAllocationsLeft(-1);
    return result;
}

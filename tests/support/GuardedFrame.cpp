/*
 * Reserves an inaccessible mapping, opens the pages between its first and last, and places the
 * frame flush against one of those two.
 */
#include "tests/support/GuardedFrame.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

GuardedFrame::GuardedFrame(int32_t width, int32_t height, int32_t pitch, Guard guard)
    : width_(width), height_(height), pitch_(pitch) {
    bytes_ = size_t(pitch) * size_t(height - 1) + size_t(width) * 4;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t dataPages = (bytes_ + page - 1) / page;
    // One guard page on each side; only the requested side sits flush against the frame.
    mappingBytes_ = (dataPages + 2) * page;
    mapping_ = mmap(nullptr, mappingBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) std::abort();
    BYTE* first = static_cast<BYTE*>(mapping_) + page;
    if (mprotect(first, dataPages * page, PROT_READ | PROT_WRITE) != 0) std::abort();
    // Guard::After shifts the start: 5x3 at pitch 24 takes 68 bytes, so with 4096-byte pages the
    // frame begins 4028 bytes into its page.
    pixels_ = guard == Guard::Before ? first : first + dataPages * page - bytes_;
}

GuardedFrame::~GuardedFrame() { munmap(mapping_, mappingBytes_); }

// A frame whose last byte is followed by an inaccessible page (or whose first byte follows
// one), so that a read or write one byte past the frame faults at once, in every build and
// not only under AddressSanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

class GuardedFrame {
public:
    enum class Guard { After, Before };

    // height rows of `pitch` bytes, the last row holding only width * 4 bytes when the
    // guard is after, so a pitch with padding still ends right at the guard.
    GuardedFrame(int32_t width, int32_t height, int32_t pitch, Guard guard = Guard::After);
    ~GuardedFrame();
    GuardedFrame(const GuardedFrame&) = delete;
    GuardedFrame& operator=(const GuardedFrame&) = delete;

    BYTE* data() const { return pixels_; }
    BYTE* at(int32_t x, int32_t y) const { return pixels_ + ptrdiff_t(y) * pitch_ + x * 4; }
    // Bytes from data() to the guard.
    size_t bytes() const { return bytes_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t pitch() const { return pitch_; }

private:
    int32_t width_;
    int32_t height_;
    int32_t pitch_;
    size_t bytes_;
    void* mapping_ = nullptr;
    size_t mappingBytes_ = 0;
    BYTE* pixels_ = nullptr;
};

// A picture, 4 bytes per pixel in B, G, R, A order, rows packed, whose memory is reserved
// only when it is first asked for. Memory already held from an earlier picture that is
// large enough is reused, so decoding one file again and again costs no fresh pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quenlet {

class BgraImage {
public:
    // A picture of this size, in the memory held if it is large enough, else with none yet.
    void Start(int32_t width, int32_t height);
    // Lets the memory go.
    void Release();

    // The picture's memory, reserved now if it is not yet. Throws std::bad_alloc.
    uint8_t* Whole();

    const uint8_t* pixels() const { return pixels_.get(); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t rowBytes() const { return static_cast<size_t>(width_) * 4; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t capacity_ = 0;  // bytes at pixels_
    // Left uninitialised: the decoder writes every byte.
    std::unique_ptr<uint8_t[]> pixels_;
};

}  // namespace quenlet

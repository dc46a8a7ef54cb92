// Decoded pixels, 4 bytes per pixel in B, G, R, A order, rows packed, filled row by row by
// a codec. The picture's memory is reserved only when the second row is asked for (or the
// one row is finished): a file whose data stops at once then fails having held one row,
// however large its header says the picture is. Memory already held from an earlier
// picture that is large enough is reused, so decoding one file again and again costs no
// fresh pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quenlet {

class BgraImage {
public:
    // A picture of this size, in the memory held if it is large enough, else with none yet.
    void Start(int32_t width, int32_t height);
    // Lets the memory go.
    void Release();

    // Where row y goes. Rows are asked for in order, each once its predecessor is complete.
    // Throws std::bad_alloc.
    uint8_t* Row(int32_t y);
    // The whole picture at once, for codecs that revisit rows (interlaced PNG).
    uint8_t* Whole();
    // Called when every row is in.
    void Finish() { Whole(); }

    const uint8_t* pixels() const { return pixels_.get(); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t rowBytes() const { return static_cast<size_t>(width_) * 4; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t capacity_ = 0;  // bytes at pixels_
    std::vector<uint8_t> firstRow_;
    // Left uninitialised: the codec writes every byte.
    std::unique_ptr<uint8_t[]> pixels_;
};

}  // namespace quenlet

/*
 * Keeps one pixel buffer across pictures: Start drops it only when the new size needs more bytes,
 * and Whole then allocates exactly the current size.
 */
#include "BgraImage.h"

namespace quenlet {

void BgraImage::Start(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    if (rowBytes() * static_cast<size_t>(height) > capacity_) Release();
}

void BgraImage::Release() {
    pixels_.reset();
    capacity_ = 0;
}

uint8_t* BgraImage::Whole() {
    if (pixels_ == nullptr) {
        capacity_ = rowBytes() * static_cast<size_t>(height_);
        pixels_ = std::make_unique_for_overwrite<uint8_t[]>(capacity_);
    }
    return pixels_.get();
}

}  // namespace quenlet

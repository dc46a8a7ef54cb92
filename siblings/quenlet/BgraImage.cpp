#include "BgraImage.h"

#include <cstring>

namespace quenlet {

void BgraImage::Start(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    firstRow_.clear();
    if (rowBytes() * static_cast<size_t>(height) > capacity_) Release();
}

void BgraImage::Release() {
    pixels_.reset();
    capacity_ = 0;
}

uint8_t* BgraImage::Row(int32_t y) {
    if (y == 0 && pixels_ == nullptr) {
        firstRow_.resize(rowBytes());
        return firstRow_.data();
    }
    return Whole() + static_cast<size_t>(y) * rowBytes();
}

uint8_t* BgraImage::Whole() {
    if (pixels_ == nullptr) {
        pixels_ =
            std::make_unique_for_overwrite<uint8_t[]>(rowBytes() * static_cast<size_t>(height_));
        if (!firstRow_.empty()) std::memcpy(pixels_.get(), firstRow_.data(), rowBytes());
        std::vector<uint8_t>().swap(firstRow_);
    }
    return pixels_.get();
}

}  // namespace quenlet

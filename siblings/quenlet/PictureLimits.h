// Sizes the decoder accepts. A file's header is checked against them before any pixel
// memory is reserved, so a hostile header cannot make the module allocate gigabytes.
#pragma once

#include <cstdint>

namespace quenlet {

inline constexpr int64_t kMaxPictureSide = 32768;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 28;
// A side-by-side delivery is two pictures wide, so callers may ask for up to twice a side.
inline constexpr int64_t kMaxDecodeSide = 2 * kMaxPictureSide;

inline bool IsAcceptedPictureSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

}  // namespace quenlet

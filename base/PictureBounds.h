// The largest picture the source road accepts. Decoders report whatever a file's header
// claims; a bound well above any real picture keeps every size product far from
// overflow and refuses a header that would ask for gigabytes before anything is allocated.
#pragma once

#include <cstdint>

inline constexpr int64_t kMaxPictureSide = 32768;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 28;

// Both sides positive, neither beyond the bound, and the area within the pixel bound.
inline bool IsAcceptedPictureSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

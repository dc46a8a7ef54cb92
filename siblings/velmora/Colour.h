// Colour conversion. One integer matrix serves both the single-colour RgbToYuv and the
// whole-picture ConvertToAyuv, so a key colour measured with the one matches the pixels
// converted with the other.
//
// The matrix is BT.601 with full-range luma and chroma (the JFIF form):
//   Y =  0.299    R + 0.587    G + 0.114    B
//   U = -0.168736 R - 0.331264 G + 0.5      B + 128
//   V =  0.5      R - 0.418688 G - 0.081312 B + 128
// in 16.16 fixed point, every coefficient rounded to the nearest 1/65536. The rounded rows
// still sum to exactly 1 (Y) and 0 (U, V), so a grey r = g = b gives Y = r and U = V = 128
// with no rounding error. Results are rounded to nearest and clamped to 0..255 (saturated
// reds and blues reach 255.5 before the clamp).
#pragma once

#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

struct YuvMatrix {
    static constexpr int32_t kShift = 16;
    static constexpr int32_t kHalf = 1 << (kShift - 1);
    static constexpr int32_t kChromaOffset = 128 << kShift;
    static constexpr int32_t kYr = 19595, kYg = 38470, kYb = 7471;
    static constexpr int32_t kUr = -11058, kUg = -21710, kUb = 32768;
    static constexpr int32_t kVr = 32768, kVg = -27439, kVb = -5329;
};

struct Yuv {
    int32_t y;
    int32_t u;
    int32_t v;
};

constexpr int32_t ClampToByte(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

constexpr Yuv RgbToYuv(int32_t r, int32_t g, int32_t b) {
    using M = YuvMatrix;
    const int32_t y = (M::kYr * r + M::kYg * g + M::kYb * b + M::kHalf) >> M::kShift;
    const int32_t u =
        (M::kUr * r + M::kUg * g + M::kUb * b + M::kChromaOffset + M::kHalf) >> M::kShift;
    const int32_t v =
        (M::kVr * r + M::kVg * g + M::kVb * b + M::kChromaOffset + M::kHalf) >> M::kShift;
    return {ClampToByte(y), ClampToByte(u), ClampToByte(v)};
}

// The inverse matrix, for colour work on AYUV pixels (the blends' tint):
//   R = Y + 1.402 (V - 128),  G = Y - 0.344136 (U - 128) - 0.714136 (V - 128),
//   B = Y + 1.772 (U - 128)
// in the same 16.16 fixed point, rounded and clamped alike.
struct RgbMatrix {
    static constexpr int32_t kRv = 91881, kGu = -22554, kGv = -46802, kBu = 116130;
};

struct Rgb {
    int32_t r;
    int32_t g;
    int32_t b;
};

constexpr Rgb YuvToRgb(int32_t y, int32_t u, int32_t v) {
    using M = RgbMatrix;
    const int32_t luma = (y << YuvMatrix::kShift) + YuvMatrix::kHalf;
    const int32_t uc = u - 128, vc = v - 128;
    return {ClampToByte((luma + M::kRv * vc) >> YuvMatrix::kShift),
            ClampToByte((luma + M::kGu * uc + M::kGv * vc) >> YuvMatrix::kShift),
            ClampToByte((luma + M::kBu * uc) >> YuvMatrix::kShift)};
}

// One B, G, R, A pixel to V, U, Y, A. Reads the whole pixel before writing, so src may
// equal dst.
inline void ConvertPixelToAyuv(const BYTE* src, BYTE* dst) {
    const BYTE alpha = src[3];
    const Yuv yuv = RgbToYuv(src[2], src[1], src[0]);
    dst[0] = static_cast<BYTE>(yuv.v);
    dst[1] = static_cast<BYTE>(yuv.u);
    dst[2] = static_cast<BYTE>(yuv.y);
    dst[3] = alpha;
}

// Row kernels: `width` pixels from src to dst, which may be the same row.
void ConvertRowToAyuvPlain(const BYTE* src, BYTE* dst, int32_t width);
void ConvertRowToAyuvAvx2(const BYTE* src, BYTE* dst, int32_t width);

// Converts every pixel of src into dst (same size) with the row kernel of `level`.
void ConvertToAyuv(const ConstPixelArea& src, const PixelArea& dst, int32_t level);

}  // namespace velmora

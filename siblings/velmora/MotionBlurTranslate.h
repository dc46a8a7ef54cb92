// The translation road of the motion blur (MotionBlur.h). Every sample is the same picture
// moved along one segment, so the average is taken as the mean of the picture along that
// segment, which costs the same for any number of samples.
//
// The picture is read through a view (transposed, mirrored) in which the segment runs
// toward +x with a slope m of at most 1 in size. A destination pixel at picture position
// (x, y) (pixel centres at whole numbers) then averages the picture over the line from
// (x, y) to (x + L, y + m L); at picture column i that line is at row y + rho + m i, rho =
// -m x. Cutting rho into whole rows R and a fraction phi, the pixel is
//   (1 - phi) H(x, y + R) + phi H(x, y + R + 1),
// where H(x, r) is the mean over x .. x + L of the sheared row G(i, r) = the picture's
// column i at row r + m i (bilinear down the column), linear between columns. So each
// sheared row is built once, H is one running sum along it, and the pixels mix two H rows:
// exact for movements along the axes, and for any other direction a linear mix across rows
// where the line passes between them. The destination is drawn in strips of columns, and
// the rows of H of a strip are kept only while one of its rows still needs them, in a ring as
// deep as the slope spreads them over the strip.
//
// G holds the premultiplied lanes (colour x alpha, alpha x 255) times 256, whole numbers
// below 2^24 kept in int32. The window's sums and its end pieces (L is held to whole 1/256
// pixels) are whole numbers kept in int64 and rounded to double once, so both variants give
// the same H.
//
// Each sheared row is built in one stretch where both taps of every column lie inside the
// picture, reading each column through its own offset, and rows of H are kept in a ring with its
// first row repeated after its last, so the row below any row of H lies one row further on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// A picture seen through steps: pixel (x, y) at origin + x * xStep + y * yStep.
template <typename Byte>
struct SteppedPixels {
    Byte* origin;
    int32_t width;
    int32_t height;
    ptrdiff_t xStep;
    ptrdiff_t yStep;
};

struct TranslationView {
    SteppedPixels<const BYTE> src;
    SteppedPixels<BYTE> dst;
    // The picture position of destination pixel (0, 0).
    int32_t offsetX;
    int32_t offsetY;
    int32_t units;  // L in 1/256 pixels, at least 1
    double slope;   // m
};

// A stretch of G whose taps all lie inside the picture: out[i] (four lanes) mixes the
// picture pixels at origin + row + columns[i] and `below` bytes further on by
// 256 - fraction[i] and fraction[i].
using MotionShearColumnsFn = void (*)(const BYTE* origin, ptrdiff_t row, const ptrdiff_t* columns,
                                      ptrdiff_t below, const int32_t* fraction, int32_t count,
                                      int32_t* out);
void MotionShearColumnsPlain(const BYTE* origin, ptrdiff_t row, const ptrdiff_t* columns,
                             ptrdiff_t below, const int32_t* fraction, int32_t count, int32_t* out);
void MotionShearColumnsAvx2(const BYTE* origin, ptrdiff_t row, const ptrdiff_t* columns,
                            ptrdiff_t below, const int32_t* fraction, int32_t count, int32_t* out);

// One pixel of that.
inline void ShearPixel(const BYTE* p, const BYTE* q, int32_t fraction, int32_t* out) {
    const int32_t wp = (256 - fraction) * p[3], wq = fraction * q[3];
    for (int c = 0; c < 3; ++c) out[c] = wp * p[c] + wq * q[c];
    out[3] = (wp + wq) * 255;
}

// One row of H from a row of G: out[x] (four lanes) is the mean of G over x .. x + L, where
// g holds count + L + 2 pixels of four lanes from the pixel under out[0]'s start on.
using MotionWindowRowFn = void (*)(const int32_t* g, int32_t count, int32_t units, float* out);
void MotionWindowRowPlain(const int32_t* g, int32_t count, int32_t units, float* out);
void MotionWindowRowAvx2(const int32_t* g, int32_t count, int32_t units, float* out);

// Destination pixels from two rows of H each: pixel x mixes the four lanes at h + upper[x]
// and `below` floats further on by 1 - mix[x] and mix[x], then divides colour back by alpha
// (CombinePixel) into out, 4 bytes a pixel.
using MotionCombineRowFn = void (*)(const float* h, const int64_t* upper, ptrdiff_t below,
                                    const float* mix, int32_t count, BYTE* out);
void MotionCombineRowPlain(const float* h, const int64_t* upper, ptrdiff_t below, const float* mix,
                           int32_t count, BYTE* out);
void MotionCombineRowAvx2(const float* h, const int64_t* upper, ptrdiff_t below, const float* mix,
                          int32_t count, BYTE* out);

// One pixel of that: alpha rounded, colour divided back and rounded, transparent black
// where no alpha is left.
inline void CombinePixel(const float* h0, const float* h1, float mix, BYTE* out) {
    const float w1 = mix, w0 = 1.f - w1;
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = w0 * h0[c] + w1 * h1[c];
    const auto alpha = int32_t(v[3] * (1.f / 255.f) + 0.5f);
    if (alpha <= 0) {
        for (int c = 0; c < 4; ++c) out[c] = 0;
        return;
    }
    const float toColour = 255.f / v[3];
    for (int c = 0; c < 3; ++c) {
        const auto colour = int32_t(v[c] * toColour + 0.5f);
        out[c] = BYTE(colour < 255 ? colour : 255);
    }
    out[3] = BYTE(alpha < 255 ? alpha : 255);
}

// Scale of the window's sums to means: the end pieces are taken times 2 x 256^2 and G is
// 256 times the lanes.
inline double WindowScale(int32_t units) { return 1.0 / (131072.0 * double(units)); }

// Draws every destination pixel of the view. E_OUTOFMEMORY, with dst untouched, when the
// working rows cannot be had.
HRESULT DrawMotionTranslation(const TranslationView& view, int32_t level);

}  // namespace velmora

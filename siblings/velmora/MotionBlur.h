// Motion blur: the average of FrameSamples images of a picture on its way from where it was
// one frame earlier to where it is now.
//
// Sample k of N (N = FrameSamples held to 1..64, Strength S held to 0..1) is the picture at
// s_k = 1 - S * (N - 1 - k) / (N - 1), and at s = 1 when N is 1: s = 0 is the geometry one
// frame earlier, s = 1 the current one, so the last sample is always the picture as it is
// and S shortens the smeared share of the interval (0: no smear). At s the picture is
//   - moved by -(1 - s) * (Dx, Dy) from its current place,
//   - scaled about its centre by s + (1 - s) / WidthRatio across and likewise down (its
//     size running linearly from the earlier size to the current one), in its own axes,
//   - then turned about its centre by -(1 - s) * DegreeDelta degrees (positive turns x
//     toward y).
// Each sample is bilinear and transparent beyond the picture; samples are averaged with
// colour weighted by alpha (premultiplied for the sum, divided back at the end, rounded to
// nearest), so a transparent surround never darkens a moving edge. A pixel left without
// alpha is transparent black.
//
// The blurred image is the box of pixels the samples reach, placed at (offsetX, offsetY)
// from the picture's first pixel, so it usually grows along the movement.
//
// A pure translation takes every sample as the same image moved along one line, so the
// average becomes the mean of the picture along a segment of length S * |(Dx, Dy)|: one
// running sum per row whatever N is (MotionBlurTranslate.h), within 255 / N per channel of
// the N-sample average. Any other movement takes the N samples (MotionBlurSamples.h).
#pragma once

#include <cstdint>

#include "Velmora.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

constexpr int32_t kMaxMotionSamples = 64;
// The blurred image is refused beyond this many times the picture's larger side each way.
constexpr int32_t kMaxMotionGrowth = 4;
// Size ratios beyond this (or its inverse) are refused: no picture changes its size a
// thousandfold in one frame, and inside it every sample's mapping stays well inside float.
constexpr float kMaxMotionRatio = 1024.f;

enum class MotionKind {
    Still,        // every sample is the picture where it is
    Translation,  // moved only
    General,      // scaled or turned too
};

struct MotionPlan {
    MotionKind kind;
    int32_t samples;  // N
    double strength;  // S
    double lengthX;   // the translation's segment, S * (Dx, Dy); along its longer axis
    double lengthY;   // held to whole 1/256 pixels
    int32_t offsetX;  // the blurred image's first pixel, in the picture's pixels
    int32_t offsetY;
    int32_t width;  // its size
    int32_t height;
};

// The plan of a picture of srcW x srcH (both at least 1) under `vector`; E_INVALIDARG for a
// vector that is not finite, ratios beyond kMaxMotionRatio or a blurred image beyond
// kMaxMotionGrowth.
HRESULT PlanMotionBlur(int32_t srcW, int32_t srcH, const VelmoraMotionVector& vector,
                       MotionPlan* plan);

// Draws the plan into dst, which has the plan's size and shares no byte with src; every dst
// pixel is written. E_OUTOFMEMORY, with dst untouched, when the working rows cannot be had.
HRESULT DrawMotionBlur(const PixelArea& dst, const ConstPixelArea& src,
                       const VelmoraMotionVector& vector, const MotionPlan& plan, int32_t level);

}  // namespace velmora

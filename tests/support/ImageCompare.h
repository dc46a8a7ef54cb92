// Comparison of 32-bit images for the pixel tests. A mismatch names the first differing
// pixel and writes the two images and their difference, side by side, to a PNG beside the
// test binary (<name>.png), so a failure can be looked at rather than guessed from bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "VOM_Types.h"

struct ImageView {
    const BYTE* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;  // bytes
};

// Every byte of actual within `tolerance` of expected (same size).
::testing::AssertionResult ImagesMatch(const ImageView& actual, const ImageView& expected,
                                       int32_t tolerance, const std::string& name);

// The images as an RGBA PNG of three panels: actual, expected, and |difference| scaled
// up so that small deviations show. False when the file cannot be written.
bool WriteComparisonPng(const ImageView& actual, const ImageView& expected,
                        const std::string& path);

// Reading decoded B, G, R, A buffers and comparing their pixels with expected colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Quenlet.h"
#include "TestPictures.h"

namespace quenlet_test {

struct DecodedBuffer {
    HRESULT result = E_FAIL;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    std::vector<uint8_t> bytes;

    Rgba At(int32_t x, int32_t y) const {
        const uint8_t* p =
            bytes.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
        return Rgba{p[2], p[1], p[0], p[3]};
    }
};

// Decodes the open picture into a new buffer of width x height, rows packed.
inline DecodedBuffer DecodeOpenPicture(Quenlet* decoder, int32_t width, int32_t height) {
    DecodedBuffer buffer{E_FAIL, width, height, width * 4,
                         std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    buffer.result = decoder->Decode(buffer.bytes.data(), width, height, buffer.pitch);
    return buffer;
}

inline ::testing::AssertionResult ColourNear(const Rgba& actual, const Rgba& expected,
                                             int tolerance) {
    const int differences[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                                actual.a - expected.a};
    for (int d : differences)
        if (std::abs(d) > tolerance)
            return ::testing::AssertionFailure()
                   << "RGBA (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b}
                   << ", " << int{actual.a} << ") instead of (" << int{expected.r} << ", "
                   << int{expected.g} << ", " << int{expected.b} << ", " << int{expected.a}
                   << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

// JPEG is lossy; away from edges a flat colour comes back within a few levels.
inline constexpr int kJpegTolerance = 8;

}  // namespace quenlet_test

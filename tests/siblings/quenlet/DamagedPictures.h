// Files that lie about their pictures: headers with nothing behind them, and sizes
// patched into real files.
#pragma once

#include <cstdint>
#include <vector>

namespace quenlet_test {

using Bytes = std::vector<uint8_t>;

// A well-formed header claiming width x height RGB pixels, followed by no pixel data.
Bytes PngHeaderOnly(uint32_t width, uint32_t height);

// The JPEG with the frame header's height and width replaced; empty when it has none.
Bytes WithFrameSize(Bytes file, uint16_t width, uint16_t height);

// The JPEG cut right after its first scan header, then ended: a picture with no coefficients.
Bytes WithoutScanData(const Bytes& file);

}  // namespace quenlet_test

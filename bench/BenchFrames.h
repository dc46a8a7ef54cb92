// What the source-road benchmarks share: the two modules loaded the way the engine loads
// them, frames of photo-like content, and those frames encoded as files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Quenlet.h"
#include "Velmora.h"

namespace bench {

// B, G, R, A rows, packed. Smooth gradients with a little noise, like a photograph, and
// opaque unless `softEdge`: then a band of 40 pixels round the border ramps alpha to 0,
// as a keyed or masked source has.
struct Frame {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
    int32_t pitch() const { return width * 4; }
};
Frame MakeFrame(int32_t width, int32_t height, bool softEdge = false);

// The module objects, created once per process; null when a module is missing.
Velmora* LoadedVelmora();
Quenlet* LoadedQuenlet();

std::vector<uint8_t> EncodeJpegFile(const Frame& frame, int quality);
std::vector<uint8_t> EncodePngFile(const Frame& frame);

// Writes bytes to a file in the temporary folder and returns its path for the decoder.
std::u16string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace bench

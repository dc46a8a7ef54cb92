// Fixture of the resize tests: either resize of the module, called on TestPictures.
#pragma once

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

// Maps an enum value to one of two module calls with the same argument list, so a test can loop
// over both resizes.
enum class Resize { Bilinear, AreaAverage };

class ResizeTest : public VelmoraTest {
protected:
    // The destination comes before the source, as in the module's calls; each picture brings its
    // own pitch, row padding included.
    HRESULT Run(Resize how, TestPicture& dst, const TestPicture& src, uint32_t forceOpaque = 0) {
        return how == Resize::Bilinear
                   ? velmora().Resample(dst.data(), dst.width, dst.height, dst.pitch, src.data(),
                                        src.width, src.height, src.pitch, forceOpaque)
                   : velmora().ResampleReduce(dst.data(), dst.width, dst.height, dst.pitch,
                                              src.data(), src.width, src.height, src.pitch,
                                              forceOpaque);
    }
};

// The plain box passes: one running sum per lane, one pass over the run after another.
#include <algorithm>

#include "siblings/velmora/Blur.h"
#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void BoxPassPlain(const int32_t* in, int32_t* out, int32_t count, int32_t lanes, int32_t radius,
                  float scale) {
    int32_t sums[kMaxBoxLanes] = {};
    for (ptrdiff_t e = 0; e <= std::min(radius, count - 1); ++e)
        for (int32_t l = 0; l < lanes; ++l) sums[l] += in[e * lanes + l];
    for (ptrdiff_t e = 0; e < count; ++e) {
        if (e > 0) {
            if (e + radius < count)
                for (int32_t l = 0; l < lanes; ++l) sums[l] += in[(e + radius) * lanes + l];
            if (e - radius - 1 >= 0)
                for (int32_t l = 0; l < lanes; ++l) sums[l] -= in[(e - radius - 1) * lanes + l];
        }
        for (int32_t l = 0; l < lanes; ++l) out[e * lanes + l] = ScaleBoxSum(sums[l], scale);
    }
}

// Each pass writes where the one after it does not read: counting back from the last, which
// writes `out`, the passes write `between` and `out` by turns.
void BoxPassesPlain(const int32_t* in, int32_t* out, int32_t* between, int32_t count, int32_t lanes,
                    const BoxRadii& radii) {
    const int32_t* source = in;
    for (int32_t k = 0; k < radii.count; ++k) {
        int32_t* target = (radii.count - 1 - k) % 2 == 0 ? out : between;
        BoxPassPlain(source, target, count, lanes, radii.value[k], BoxScale(radii.value[k]));
        source = target;
    }
}

BoxPassesFn BoxPassesFor(int32_t level) {
    return level >= kLevelAvx2 ? BoxPassesAvx2 : BoxPassesPlain;
}

}  // namespace velmora

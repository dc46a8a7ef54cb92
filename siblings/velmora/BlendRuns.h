// The blend row kernels that most pictures run: a row is cut into runs by source alpha, and
// only the runs that need it take the blend arithmetic of Blend.h.
//
// A pixel's effective alpha Div255(a * opacity) is 0 when a is 0, and 255 only when both a
// and opacity are 255 (254 * 255 already rounds to 254). At effective alpha 0 both ways of
// laying a pixel down leave the destination as it was, so a transparent run is skipped. At
// 255, mix gives Div255(c * 255) = c for every byte c, with the destination's alpha kept,
// and over gives (c * 255 * 255) / (255 * 255), a quotient of exact floats that is exactly
// c, with alpha Div255(255 * 255) = 255: the source pixel itself. So at opacity 255 an
// opaque run copies the source's colour bytes (mix) or whole pixels (over). A tint changes
// nothing here: it is applied to the source before the blend and keeps alpha.
#pragma once

#include <cstdint>

#include "siblings/velmora/Blend.h"

namespace velmora {

// The same bytes as BlendRowPlain, by runs.
void BlendRunsPlain(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over);
void BlendRunsAvx2(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over);
BlendRowFn BlendRunsFor(int32_t level);

}  // namespace velmora

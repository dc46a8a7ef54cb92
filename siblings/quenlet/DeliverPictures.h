// Carries out a delivery plan: decodes the pictures it names and scales each part into
// its place in the caller's buffer.
#pragma once

#include <cstdint>

#include "EncodedImage.h"
#include "StereoPlan.h"
#include "VOM_Types.h"

namespace quenlet {

// Writes width x height pixels at dst, rows pitch bytes apart, and nothing else. Every
// picture is decoded before the first pixel is written, so a damaged file leaves dst as it
// was. `pictures` holds the pictures the plan refers to; `decoded` (kMaxPlanPictures of
// them) receives their pixels, keeping its memory for the next call. Throws std::bad_alloc.
HRESULT DeliverPictures(const DeliveryPlan& plan, const EncodedImage* pictures,
                        BgraImage* decoded, BYTE* dst, int32_t width, int32_t height,
                        int32_t pitch);

}  // namespace quenlet

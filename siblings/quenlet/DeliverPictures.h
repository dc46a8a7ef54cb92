// Carries out a delivery plan: decodes the pictures it names, each part of a picture
// resized into its place in a staged output as the rows stream in, then copies the output
// into the caller's buffer.
#pragma once

#include <cstdint>

#include "BgraImage.h"
#include "EncodedImage.h"
#include "PictureRows.h"
#include "StereoPlan.h"
#include "VOM_Types.h"

namespace quenlet {

// The memory of a delivery, kept for the next one: the staged output and the rows of the
// picture being decoded.
struct DeliveryMemory {
    BgraImage output;
    PictureRows rows;
};

// Writes width x height pixels at dst, rows pitch bytes apart, and nothing else. Every
// picture is decoded before the first pixel is written, so a damaged file leaves dst as it
// was. `pictures` holds the pictures the plan refers to. Throws std::bad_alloc.
HRESULT DeliverPictures(const DeliveryPlan& plan, const EncodedImage* pictures,
                        DeliveryMemory* memory, BYTE* dst, int32_t width, int32_t height,
                        int32_t pitch);

}  // namespace quenlet

// Resizing by area averaging: each target pixel is the mean of the source area it covers,
// each source pixel weighted by the part of it that lies inside. It keeps the mean colour of
// the picture (the mass of every channel) and needs no filter kernel, which is all a thumbnail
// asks for.
#pragma once

#include <cstdint>

#include "Image.h"

// `source` resized to width x height (both at least 1), every channel rounded to nearest.
Image AreaAverage(const Image& source, int32_t width, int32_t height);

// The computations behind the two source-size queries, apart from the engine object so that
// each step can be followed on its own inputs. Sizes are pixels, aspects display width over
// display height, all ratios single precision, "truncate" toward zero.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "keyframes/KeyTrack.h"

// Display aspect of an aspect pair, each member 0 falling back to the matching size.
float AspectOrSize(int32_t aspectX, int32_t aspectY, int32_t width, int32_t height);

struct RequiredSourceSizeInputs {
    SIZE Source;  // the host buffer's size
    float SourceAspect;
    SIZE Output;
    float OutputAspect;
    RECT Region;  // the crop without region keys; empty or inverted: the whole source
    const KeyedRecordMap<MetaSourceRegion>* RegionKeys;
    const MetaPosition* Position;
    const WholeMotionTrack<MetaPosition>* MotionKeys;
};

// The size at which the host should supply its source so that the smallest crop, drawn at
// the largest keyed placement, still has a source pixel per output pixel; at most the
// source's own size, rounded up to even. E_INVALIDARG when a size, an aspect or the
// placement is empty, where the ratios would divide by zero.
HRESULT CalcRequiredSourceSize(const RequiredSourceSizeInputs& in, SIZE* out);

// A size of the output's display shape fitted to a source of the given size and aspect,
// at most the output's size, rounded up to even. E_INVALIDARG for an empty size or aspect.
HRESULT CalcFitSourceSize(SIZE source, float sourceAspect, SIZE output, float outputAspect,
                          SIZE* out);

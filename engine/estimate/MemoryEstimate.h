// How many bytes the render road would give its buffers for an engine's settings, counted
// without allocating any of them. Each part mirrors the buffers of one stage, through the
// size rules that stage allocates by (base/BufferSizes.h, the quality cap, the decode size,
// the fitted size), so that the estimate and the render cannot drift apart:
//
//   S   source buffers: the decoded picture and its padded working copy (and the reveal
//       picture of a revealed source)
//   L   layer buffers: fitted source, face, mask, border, shadow, combined and motion-blur
//       layers
//   Mi  the loaded mask picture;  Ms  the scratch of fitting it
//   R   the reflection's scratch; F   the blur and key scratch of the image module
//   Q   the decoded frames of an image sequence
//
// Every count is 64-bit, so that a total beyond 2^31 bytes keeps its true value. The
// estimate leaves the engine as it was: placements are evaluated into copies and the
// decoder is opened under SourceDecodeLock and closed again.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"

class CPicture;

// The source parts: S with the size (width x height) of the working picture it counts.
struct SourceEstimate {
    int64_t bytes;
    int32_t width, height;
};
SourceEstimate EstimateSourceBuffers(CPicture& picture);
// Q: every selected frame of an image-sequence source; 0 for any other source.
int64_t EstimateSequenceFrames(CPicture& picture);

// Mi and Ms, from the size the decoder reads from the mask file; both 0 without a mask file
// or when the decoder cannot open it.
struct MaskEstimate {
    int64_t picture;
    int64_t scratch;
};
MaskEstimate EstimateMaskPicture(CPicture& picture);

// The fitted source (ScaledSource) and the face layer (FaceLayer) the render would build,
// their sizes and Requested bytes written into sizes, their sum into *bytes. With motion keys
// the largest over the keys (fitted pixels plus face-layer pixels, the earliest of equal
// keys), whatever the current time; without, the placement of the current position. *placed,
// when asked for, gets that placement's whole pixels, where a mask is fitted. A failed
// evaluation is returned with *bytes 0 and sizes and *placed untouched.
HRESULT ComputeLayerBufferSizes(CPicture& picture, int64_t* bytes, RenderState* sizes,
                                SIZE* placed = nullptr);

// Writes into sizes the render state the engine's layers would have: every record's size and
// Requested bytes, no buffer. The face comes from ComputeLayerBufferSizes, whose failure
// leaves it 0 x 0 and the other layers counted around it; the motion-blur layer is bounded
// by motionVector, the movement the last render measured. A buffer beyond the picture bound,
// which the render refuses, counts no bytes.
struct LayerEstimate {
    int64_t bytes;       // L
    HRESULT faceResult;  // ComputeLayerBufferSizes's
};
LayerEstimate EstimateLayerBuffers(CPicture& picture, const MotionBlurVectorRecord& motionVector,
                                   RenderState* sizes);

// R, for the layer sizes: the reflection reads a composed copy when drawn at fractional
// positions (subPixelDrawn, as the last blend left it).
int64_t EstimateReflectionScratch(const CPicture& picture, const RenderState& sizes,
                                  bool subPixelDrawn);

// F: the larger of the keyer's scratch and the scratch of the layer blurs.
int64_t ComputeFilterScratchSize(const CPicture& picture, const RenderState& sizes);

// The bytes of categories 2, 3, 5 and 8; the other categories are GetMemoryUsage's.
int64_t GetMemoryUsageByCategory(CPicture& picture, const MotionBlurVectorRecord& motionVector,
                                 bool subPixelDrawn, uint32_t category);

// Bytes in megabytes, in single precision as the host reads them.
float MegabytesOf(int64_t bytes);

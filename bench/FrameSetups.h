// The frames of the frame benchmark, set up through the public interface as a host sets them
// up: GetPiPHost, SetOutput, the setters and keys. A 1920 x 1080 BGRA output (16:9, quality 3)
// shows a 960 x 540 host-buffer picture at half its width and height, with a border of 2 and
// a shadow blurred by 5 and offset by 3 (both in 320 x 240 units). The kinds:
//   Static         no keys: every frame is the same, and the render cache serves it;
//   Moved          keys on the position only: the centre moves by a fraction of a pixel each
//                  frame, and the layers are kept;
//   Turned         turned by 15 degrees, with a size key that changes the geometry a little
//                  each frame, so that every frame rebuilds its layers;
//   MotionBlurred  Turned, moving as Moved does, with 16-sample motion blur.
// The level-equality test renders the same frames, so the set-up lives here once.
#pragma once

#include <cstdint>
#include <memory>

#include "VOM_Picture.h"

namespace bench {

constexpr int32_t kFrameW = 1920, kFrameH = 1080;
constexpr int32_t kPictureW = 960, kPictureH = 540;
constexpr float kTurnDegrees = 15.0f;
// The shadow's radius and offsets are in units of a 320 x 240 frame; at 1920 x 1080 a unit is
// min(1920 / 320, 1080 / 240) = 4.5 pixels, so the radius of 5 is a 22-pixel blur and margin.
constexpr int32_t kShadowBlur = 5;
constexpr int32_t kShadowBlurPixels = 22;
constexpr float kShadowOffset = 3.0f;
constexpr float kShadowOffsetPixels = kShadowOffset * 4.5f;
constexpr uint8_t kShadowAlpha = 150;
constexpr int32_t kBorderSize = 2;
constexpr int32_t kMotionBlurSamples = 16;

enum class FrameKind { Static, Moved, Turned, MotionBlurred };

struct EngineRelease {
    void operator()(IVOM_Picture* engine) const { ReleasePiPHost(engine); }
};
using Engine = std::unique_ptr<IVOM_Picture, EngineRelease>;

// An engine set up for `kind` with `workers` showing `picture` (kPictureW x kPictureH BGRA
// rows, packed, opaque; it must outlive the engine), or null when a step fails.
Engine MakeFrameEngine(FrameKind kind, int32_t workers, const uint8_t* picture);

// The time of frame `step` (0 the first) of a clip of kFrameSteps frames; a static picture
// stays at 0, whose frames after the first the cache serves.
constexpr int32_t kFrameSteps = 1000;
float FrameTime(FrameKind kind, int32_t step);

}  // namespace bench

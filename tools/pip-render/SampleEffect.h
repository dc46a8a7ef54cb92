// The sample effect that pip-render renders when it is given no state file: a generated
// picture that moves across the frame, grows, shrinks, turns, leans back in perspective,
// fades part way, has its green block keyed out, and casts a blurred shadow. It is built only
// through the interface, as a host builds an effect.
//
// The picture is a blue card with a white edge and four coloured blocks: pure red top left,
// pure green top right, amber bottom left, white bottom right; its middle third, from top to
// bottom, is the card's blue.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"
#include "VOM_Picture.h"

namespace sample {

constexpr const char* kPictureFile = "sample-picture.png";
constexpr const char* kStateFile = "sample-state.xml";

constexpr int32_t kPictureWidth = 640;
constexpr int32_t kPictureHeight = 400;

// A part of the picture, as fractions of its width and height; a pixel belongs to it when its
// centre lies inside.
struct Area {
    float left, top, right, bottom;
    Bgra colour;
};

constexpr Bgra kCardColour{200, 120, 52, 255};
constexpr float kEdge = 0.025f;
constexpr Area kBlocks[] = {
    {0.08f, 0.10f, 0.36f, 0.42f, {0, 0, 255, 255}},      // red
    {0.64f, 0.10f, 0.92f, 0.42f, {0, 255, 0, 255}},      // green
    {0.08f, 0.58f, 0.36f, 0.90f, {0, 176, 255, 255}},    // amber
    {0.64f, 0.58f, 0.92f, 0.90f, {255, 255, 255, 255}},  // white
};
inline constexpr const Area& kRedBlock = kBlocks[0];

// One key of the motion: centre and size as fractions of the frame, rotation in degrees
// (clockwise), opacity, and how far the picture's right edge leans back in perspective (its
// corners drawn in by that fraction of the height at the top and bottom; 0 keeps the
// rectangle). Keys of the position, size, rotation, opacity and shape tracks share times.
struct Key {
    float t;
    float centerX, centerY;
    float width, height;
    float degree;
    uint8_t alpha;
    float lean;
};

// Width to height 0.9 : 1 keeps the card's 16:10 on a 16:9 frame.
constexpr Key kKeys[] = {
    {0.00f, 0.27f, 0.30f, 0.360f, 0.400f, 0.0f, 255, 0.0f},
    {0.35f, 0.66f, 0.40f, 0.468f, 0.520f, 20.0f, 255, 0.18f},
    {0.70f, 0.62f, 0.70f, 0.270f, 0.300f, -25.0f, 150, 0.0f},
    {1.00f, 0.30f, 0.66f, 0.360f, 0.400f, 0.0f, 230, 0.0f},
};

// The chroma key: the green block is keyed out, so the frame shows through it.
constexpr COLORREF kKeyColour = 0x00FF00;

// The shadow: black, offset down and to the right, blurred (offsets and radius in units of
// the 320 x 240 reference frame, as the shadow record takes them).
constexpr uint8_t kShadowAlpha = 150;
constexpr int32_t kShadowBlur = 8;
constexpr float kShadowOffset = 7.0f;

// The reflection: mirrored under the picture after a gap of this fraction of its height,
// starting at this fraction of its opacity and fading out.
constexpr float kReflectionGap = 0.04f;
constexpr float kReflectionAlpha = 0.45f;

// The border: a band outside the picture's outline, from white at the top to gold at the
// bottom (its width in units of the 320 x 240 reference frame).
constexpr int32_t kBorderSize = 3;
constexpr COLORREF kBorderTop = 0xFFFFFF;
constexpr COLORREF kBorderBottom = 0x20B0F0;
constexpr int32_t kBorderOutside = 1;

// The card at its own size.
Image GeneratePicture();

// Configures `engine` as the sample: its source is the picture file `pictureName`, a bare
// name found in `referenceFolder` (a folder ending in '/'). Throws OperationFailed.
void Build(IVOM_Picture& engine, const std::u16string& referenceFolder,
           const std::u16string& pictureName);

}  // namespace sample

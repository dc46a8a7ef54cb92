#include "SampleEffect.h"

#include <algorithm>
#include <stdexcept>

#include "Host.h"

namespace sample {
namespace {

bool Inside(const Area& area, int32_t x, int32_t y) {
    const float u = (float(x) + 0.5f) / kPictureWidth;
    const float v = (float(y) + 0.5f) / kPictureHeight;
    return u >= area.left && u < area.right && v >= area.top && v < area.bottom;
}

// The tracks each key of kKeys is written into.
constexpr uint32_t kKeyTracks =
    VOM_TRACK_POSITION | VOM_TRACK_SIZE | VOM_TRACK_SHAPE | VOM_TRACK_DEGREE | VOM_TRACK_OPACITY;

}  // namespace

Image GeneratePicture() {
    Image picture(kPictureWidth, kPictureHeight);
    const Area card{kEdge, kEdge, 1 - kEdge, 1 - kEdge, kCardColour};
    for (int32_t y = 0; y < kPictureHeight; ++y) {
        for (int32_t x = 0; x < kPictureWidth; ++x) {
            Bgra colour = Inside(card, x, y) ? kCardColour : Bgra{255, 255, 255, 255};
            for (const Area& block : kBlocks)
                if (Inside(block, x, y)) colour = block.colour;
            picture.Set(x, y, colour);
        }
    }
    return picture;
}

void Build(IVOM_Picture& engine, const std::u16string& referenceFolder,
           const std::u16string& pictureName) {
    // Relative file names in the records are resolved against the reference folder, so it is
    // set before the source names its file; the saved state then carries the bare name.
    Check(engine.SetReferencePath(referenceFolder.c_str()), "SetReferencePath");

    // Each record starts from the engine's own defaults: a host changes only what it means to.
    MetaSource source;
    Check(engine.GetSource(&source), "GetSource");
    source.Type = VOM_SOURCE_PICTURE_FILE;
    if (pictureName.size() >= size_t(MAX_PATH_UNITS))
        throw std::runtime_error("the picture's name is too long for the source record");
    *std::copy(pictureName.begin(), pictureName.end(), source.FileName) = 0;
    Check(engine.SetSource(&source), "SetSource");

    MetaBorder border;
    Check(engine.GetBorder(&border), "GetBorder");
    border.Enable = 1;
    border.Size = kBorderSize;
    border.ValueType = 0;  // in reference-frame units, so it scales with the frame
    border.BorderType = kBorderOutside;
    border.GradColorNum = 1;
    border.GradType = 0;  // the second colour at the top
    border.Color1 = kBorderBottom;
    border.Color2 = kBorderTop;
    border.Alpha = 255;
    Check(engine.SetBorder(&border), "SetBorder");

    MetaShadow shadow;
    Check(engine.GetShadow(&shadow), "GetShadow");
    shadow.EnableShape = 1;
    shadow.Color1 = shadow.Color2 = 0x000000;
    shadow.Alpha = kShadowAlpha;
    shadow.BlurRadius = kShadowBlur;
    shadow.OffsetX = shadow.OffsetY = kShadowOffset;
    Check(engine.SetShadow(&shadow), "SetShadow");

    MetaReflection reflection;
    Check(engine.GetReflection(&reflection), "GetReflection");
    reflection.Enable = 1;
    reflection.Offset = kReflectionGap;
    reflection.BottomAlpha = kReflectionAlpha;
    Check(engine.SetReflection(&reflection), "SetReflection");

    MetaShape shape;
    Check(engine.GetShape(&shape), "GetShape");
    shape.EnableColorKey = 1;
    shape.ColorKey = kKeyColour;
    Check(engine.SetShape(&shape), "SetShape");

    // The picture is smeared along its movement over each frame interval, at the record's
    // own strength and number of samples.
    MetaMotionBlur blur;
    Check(engine.GetMotionBlur(&blur), "GetMotionBlur");
    blur.Enable = 1;
    Check(engine.SetMotionBlur(&blur), "SetMotionBlur");

    // One call per key time writes the key into each track the flags name, each track taking
    // its own fields of the position record. The corners are fractions of the picture's own
    // rectangle: the unit square keeps it a rectangle, anything else makes it a free quad.
    MetaPosition position;
    Check(engine.GetPosition(&position), "GetPosition");
    for (const Key& key : kKeys) {
        position.CenterX = key.centerX;
        position.CenterY = key.centerY;
        position.Width = key.width;
        position.Height = key.height;
        position.Degree = key.degree;
        position.Alpha = key.alpha;
        position.X1 = position.X4 = 0.0f;
        position.X2 = position.X3 = 1.0f;
        position.Y1 = 0.0f;
        position.Y4 = 1.0f;
        position.Y2 = key.lean;
        position.Y3 = 1.0f - key.lean;
        Check(engine.AddMotionKeyframe(key.t, &position, kKeyTracks, nullptr, nullptr, 0),
              "AddMotionKeyframe");
    }
}

}  // namespace sample

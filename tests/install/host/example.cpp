// A host of the engine: one frame of a red picture that moves between two keys, drawn over
// a grey frame, and the effect's state saved to effect.xml.
#include <cstdio>
#include <vector>

#include "VOM_Picture.h"

namespace {

bool Check(HRESULT result, const char* operation) {
    if (SUCCEEDED(result)) return true;
    std::fprintf(stderr, "%s failed with 0x%08X\n", operation, unsigned(result));
    return false;
}

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 360;

int Run(IVOM_Picture& engine) {
    // Every record starts from the engine's defaults: change only what you mean to.
    // The output comes first: sizes and keys are laid out on its frame.
    MetaOutput output;
    if (!Check(engine.GetOutput(&output), "GetOutput")) return 1;
    output.Width = kWidth;
    output.Height = kHeight;
    output.Stride = kWidth * 4;  // bytes per row of the host's frame
    output.OutputAspectRatioX = 16;
    output.OutputAspectRatioY = 9;
    output.YUVFormat = VOM_PIXELS_BGRA;
    output.Duration = 2000;  // a two-second clip at 25 frames per second
    output.FrameRate = 25.0f;
    if (!Check(engine.SetOutput(&output), "SetOutput")) return 1;

    // The source: a frame of the host's own, here a red 160 x 90 picture. The pixels stay
    // the host's; the engine copies them when it first draws.
    constexpr int32_t kPictureWidth = 160;
    constexpr int32_t kPictureHeight = 90;
    std::vector<BYTE> picture(size_t(kPictureWidth) * kPictureHeight * 4);
    for (size_t i = 0; i < picture.size(); i += 4) {
        picture[i + 0] = 0;    // blue
        picture[i + 1] = 0;    // green
        picture[i + 2] = 255;  // red
        picture[i + 3] = 255;  // alpha
    }
    MetaBufferSource buffer;
    if (!Check(engine.GetBufferSource(&buffer), "GetBufferSource")) return 1;
    buffer.Width = kPictureWidth;
    buffer.Height = kPictureHeight;
    buffer.Stride = kPictureWidth * 4;
    buffer.Bits = picture.data();
    if (!Check(engine.SetBufferSource(&buffer), "SetBufferSource")) return 1;
    MetaSource source;
    if (!Check(engine.GetSource(&source), "GetSource")) return 1;
    source.Type = VOM_SOURCE_HOST_BUFFER;  // or VOM_SOURCE_PICTURE_FILE with FileName
    if (!Check(engine.SetSource(&source), "SetSource")) return 1;

    // Two keys at the start and the end of the clip (t runs from 0 to 1): the picture moves
    // from left of the centre to right of it. Positions and sizes are fractions of the frame.
    MetaPosition position;
    if (!Check(engine.GetPosition(&position), "GetPosition")) return 1;
    const uint32_t tracks = VOM_TRACK_POSITION | VOM_TRACK_SIZE;
    position.CenterX = 0.4f;
    position.CenterY = 0.5f;
    position.Width = position.Height = 0.4f;
    if (!Check(engine.AddMotionKeyframe(0.0f, &position, tracks, nullptr, nullptr, 0),
               "AddMotionKeyframe"))
        return 1;
    position.CenterX = 0.6f;
    if (!Check(engine.AddMotionKeyframe(1.0f, &position, tracks, nullptr, nullptr, 0),
               "AddMotionKeyframe"))
        return 1;

    // One frame half-way through the clip, drawn into the host's frame in place: here an
    // opaque grey one.
    std::vector<BYTE> frame(size_t(kWidth) * kHeight * 4, 128);
    for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    if (!Check(engine.RenderFrame(frame.data(), 0.5f), "RenderFrame")) return 1;
    const BYTE* centre = &frame[(size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
    std::printf("centre BGRA %d %d %d %d\n", centre[0], centre[1], centre[2], centre[3]);

    // The whole effect as an XML document that LoadXmlFile reads back.
    return Check(engine.SaveXmlFile(u"effect.xml"), "SaveXmlFile") ? 0 : 1;
}

}  // namespace

int main() {
    IVOM_Picture* engine = GetPiPHost();
    if (!engine) return 1;
    const int status = Run(*engine);
    ReleasePiPHost(engine);
    return status;
}

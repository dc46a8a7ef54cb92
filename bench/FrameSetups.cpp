/*
 * Builds a configured engine for one kind of frame and turns step numbers into clip times.
 * MakeFrameEngine applies output, source, effects and motion in that order and stops at the first
 * failure. Most settings are read from the engine, changed in a few fields and written back, so
 * the other fields keep the values the engine reported. The kind decides the angle, the motion
 * blur and which tracks get keys.
 */
#include "bench/FrameSetups.h"

namespace bench {

namespace {

// The tracks of AddMotionKeyframe.
constexpr uint32_t kPositionTrack = 1;
constexpr uint32_t kSizeTrack = 2;
// Track values are single bits, so SetUpMotion can OR them: size and degree together pass 18.
constexpr uint32_t kDegreeTrack = 16;

bool AddKey(IVOM_Picture& engine, float t, MetaPosition position, uint32_t tracks) {
    return SUCCEEDED(engine.AddMotionKeyframe(t, &position, tracks, nullptr, nullptr, 0));
}

bool SetUpOutput(IVOM_Picture& engine, int32_t workers) {
    MetaOutput output;
    engine.GetOutput(&output);
    output.Width = kFrameW;
    output.Height = kFrameH;
    output.Stride = kFrameW * 4;
    output.OutputAspectRatioX = 16;
    output.OutputAspectRatioY = 9;
    output.OutputQuality = 3;
    output.YUVFormat = 0;  // BGRA
    output.WorkerCount = workers;
    output.Duration = 3000;
    output.FrameRate = 30.0f;
    return SUCCEEDED(engine.SetOutput(&output));
}

bool SetUpSource(IVOM_Picture& engine, const uint8_t* picture) {
    const MetaBufferSource buffer{kPictureW, kPictureH, const_cast<BYTE*>(picture), kPictureW * 4,
                                  1};
    MetaSource source;
    engine.GetSource(&source);
    source.Type = 3;  // a host buffer
    return SUCCEEDED(engine.SetBufferSource(&buffer)) && SUCCEEDED(engine.SetSource(&source));
}

bool SetUpEffects(IVOM_Picture& engine, FrameKind kind) {
    MetaBorder border;
    engine.GetBorder(&border);
    border.Enable = 1;
    border.Size = kBorderSize;
    MetaShadow shadow;
    engine.GetShadow(&shadow);
    shadow.EnableShape = 1;
    shadow.Color1 = shadow.Color2 = 0x000000;
    shadow.Alpha = kShadowAlpha;
    shadow.BlurRadius = kShadowBlur;
    shadow.OffsetX = shadow.OffsetY = kShadowOffset;
    if (FAILED(engine.SetBorder(&border)) || FAILED(engine.SetShadow(&shadow))) return false;
    if (kind != FrameKind::MotionBlurred) return true;
    const MetaMotionBlur blur{1, 1.0f, kMotionBlurSamples};
    return SUCCEEDED(engine.SetMotionBlur(&blur));
}

bool SetUpMotion(IVOM_Picture& engine, FrameKind kind) {
    MetaPosition position;
    engine.GetPosition(&position);
    position.CenterX = position.CenterY = 0.5f;
    position.Width = position.Height = 0.5f;
    const bool turned = kind == FrameKind::Turned || kind == FrameKind::MotionBlurred;
    position.Degree = turned ? kTurnDegrees : 0.0f;
    position.Alpha = 255;
    if (FAILED(engine.SetPosition(&position))) return false;
    if (kind == FrameKind::Static) return true;
    MetaPosition from = position, to = position;
    uint32_t tracks = 0;
    if (kind == FrameKind::Moved || kind == FrameKind::MotionBlurred) {
        // 0.4 of the width and 0.2 of the height over the clip: 0.77 and 0.22 pixels a step.
        from.CenterX = 0.3f, from.CenterY = 0.4f;
        to.CenterX = 0.7f, to.CenterY = 0.6f;
        tracks |= kPositionTrack;
    }
    // Size grows from 0.5 to 0.52, about 38 pixels of width over the clip. Both degree keys hold
    // the same angle, so the turn stays constant.
    if (turned) {
        to.Width = to.Height = 0.52f;
        tracks |= kSizeTrack | kDegreeTrack;
    }
    return AddKey(engine, 0.0f, from, tracks) && AddKey(engine, 1.0f, to, tracks);
}

}  // namespace

Engine MakeFrameEngine(FrameKind kind, int32_t workers, const uint8_t* picture) {
    Engine engine(GetPiPHost());
    // The null test must come first, because the later operands dereference the engine. On failure
    // the unique_ptr releases the host through EngineRelease.
    if (!engine || !SetUpOutput(*engine, workers) || !SetUpSource(*engine, picture) ||
        !SetUpEffects(*engine, kind) || !SetUpMotion(*engine, kind))
        return nullptr;
    return engine;
}

float FrameTime(FrameKind kind, int32_t step) {
    // The cast keeps the division in floating point. Step 999 gives 0.999 and step 1000 wraps to
    // 0, so the key at 1.0 is approached but not reached.
    return kind == FrameKind::Static ? 0.0f : float(step % kFrameSteps) / kFrameSteps;
}

}  // namespace bench

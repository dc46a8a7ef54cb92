// The output record and what is derived from it: scale factors from the 320 x 240
// reference frame, the pixel aspect, the blur workers' limit and, for stereoscopic
// output, the display handed to the stereoscopic module.
#include <cmath>

#include "base/Numeric.h"
#include "base/RecordCompare.h"
#include "base/RecordCopy.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/SiblingModules.h"

namespace {

// Frames per second beyond any display. Paths hold a sample per output frame, and a host's
// rate of 1e9 made one change of the output rebuild them for seconds; NaN and infinities
// would make every frame count meaningless.
constexpr float kMaxFrameRate = 1000.0f;

bool IsUsableFrameRate(float rate) { return std::isfinite(rate) && rate <= kMaxFrameRate; }

}  // namespace

::Dorvix* CPicture::LoadDorvix() {
    CAutoLock hold(&StereoLibLock);
    if (DorvixModule && Dorvix) return Dorvix;
    DorvixModule = platform::LoadModule(platform::ModuleFolder(), kDorvixModuleName);
    if (!DorvixModule) return nullptr;
    auto getDorvix = reinterpret_cast<GetDorvixFn>(platform::GetExport(DorvixModule, "GetDorvix"));
    Dorvix = getDorvix ? getDorvix() : nullptr;
    if (!Dorvix) {
        // Closed again so that a later retry does not leak a handle each time.
        platform::FreeModule(DorvixModule);
        DorvixModule = nullptr;
        return nullptr;
    }
    return Dorvix;
}

HRESULT CPicture::SetOutput(const MetaOutput* out) {
    if (!out) return E_FAIL;
    if (!IsUsableFrameRate(out->FrameRate)) return E_INVALIDARG;
    const MetaOutput old = Output;
    CopyRecordIn(&Output, *out);
    MetaOutput& now = Output;
    ScaleX = static_cast<float>(now.Width) / 320.0f;
    ScaleY = static_cast<float>(now.Height) / 240.0f;
    if (now.OutputAspectRatioX == 0 || now.OutputAspectRatioY == 0) {
        now.OutputAspectRatioX = now.Width;
        now.OutputAspectRatioY = now.Height;
    }

    bool rebuildPaths = false;
    if (now.Width != old.Width || now.Height != old.Height || now.Stride != old.Stride) {
        MarkSourceCopyStale();
        MarkLayers(AllLayerBits);
        MainView.RenderState.MaskBufferValid = 0;
        rebuildPaths = true;
    } else {
        if (now.YUVFormat != old.YUVFormat || now.OutputAspectRatioX != old.OutputAspectRatioX ||
            now.OutputAspectRatioY != old.OutputAspectRatioY ||
            now.OutputQuality != old.OutputQuality || now.WorkingMode != old.WorkingMode ||
            now.StereoOutputMode != old.StereoOutputMode) {
            MarkSourceCopyStale();
            MarkLayers(AllLayerBits);
            MainView.RenderState.MaskBufferValid = 0;
        }
        rebuildPaths = now.Duration != old.Duration || DiffersExactly(now.FrameRate, old.FrameRate);
    }
    // Motion paths are sampled per output frame and measured in output pixels.
    if (rebuildPaths || MotionPathsStale) RebuildAllMotionPaths();
    if (now.StereoOutputMode != old.StereoOutputMode) SourceDecoded = 0;
    if (!SameBytes(now, old)) InvalidateRenderCache();
    ThreadPool.SetMaxThreads(static_cast<uint32_t>(now.WorkerCount));
    PixelAspectOf(now, &PixelAspect);

    if (now.StereoOutputMode != StereoOutputPlain) {
        ::Dorvix* const stereo = LoadDorvix();
        if (!stereo) return E_INVALIDARG;
        const DorvixDisplay display{now.ScreenDiagonal,
                                    now.ScreenAspectRationX,
                                    now.ScreenAspectRationY,
                                    SaturatingTruncate(static_cast<float>(now.Width) / PixelAspect),
                                    now.Height,
                                    now.Stride};
        stereo->SetDisplay(&display);
    }
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetS3DDistanceType(uint32_t distanceType) {
    if (distanceType == S3D.DistanceType) {
        SettingsChanged = 1;
        return S_OK;
    }
    ::Dorvix* const stereo = LoadDorvix();
    if (!stereo) return E_INVALIDARG;
    S3D.DistanceType = distanceType;
    stereo->SetDistanceType(distanceType);
    float lower = 0.0f, upper = 0.0f;
    stereo->GetDepthBounds(&lower, &upper);
    S3D.DepthLowerBound = lower;
    S3D.DepthUpperBound = upper;
    MarkSourceCopyStaleInWorkingMode();
    MarkLayers(AllLayerBits);
    InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

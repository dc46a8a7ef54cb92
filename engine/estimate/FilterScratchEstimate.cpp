// The scratch the image module takes for the layer blurs and the chroma key, from the layer
// sizes of the estimate: the blurs of one rebuild run one after the other, the keyer before
// them, so the larger of the two is what is held at once.
#include <algorithm>

#include "engine/CPicture.h"
#include "engine/estimate/MemoryEstimate.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/LayerPresence.h"

namespace {

// A picture keyed by the module's keyer rather than the legacy one: saved by the current
// version, or with key settings changed since it was loaded.
constexpr float kModuleKeyerVersion = 8.0f;
constexpr int32_t kLoadedSaturationRange = 20;
constexpr float kLoadedEdgeSharpness = 1.5f;

bool KeysWithModule(const CPicture& p) {
    const MetaShape& key = p.ChromaKeyAndMask;
    return key.EnableColorKey &&
           (key.ChromaKey_Version >= kModuleKeyerVersion || p.KeyColorAtLoad != key.ColorKey ||
            key.ColorKeyRangeS != kLoadedSaturationRange ||
            key.ColorKeyEdgeSharpness != kLoadedEdgeSharpness);
}

// The keyer's planes over the face picture, inside rows of the face layer's stride.
int64_t KeyScratch(const RenderState& s) {
    const LayerBuffer& face = s.FaceLayer;
    const int64_t bytes =
        int64_t{face.Height} * 4 * face.StridePixels() + 3 * int64_t{face.Width} * face.Height + 64;
    return std::max<int64_t>(bytes, 0);
}

struct BlurTerms {
    int64_t count = 0, widths = 0, kernels = 0, pictures = 0;

    // One layer of width x height blurred by radius (320 x 240 units): its kernel is held to
    // the largest odd size the layer's smaller side holds.
    void Add(const CPicture& p, int32_t radius, int64_t width, int64_t height) {
        const int64_t r = EffectPixels(radius, p.ScaleX, p.ScaleY);
        const int64_t side = std::min(width, height);
        int64_t kernel = 2 * r + 1;
        if (side <= 2 * r) kernel = side >= 1 ? (side - 1) | 1 : side | 1;
        ++count;
        widths += width;
        kernels += kernel;
        pictures += width * 4 * height;
    }
};

}  // namespace

int64_t ComputeFilterScratchSize(const CPicture& p, const RenderState& s) {
    const int64_t key = KeysWithModule(p) ? KeyScratch(s) : 0;
    BlurTerms blurs;
    if (p.Face.BlurRadius > 0)
        blurs.Add(p, p.Face.BlurRadius, s.FaceLayer.StridePixels(), s.FaceLayer.Rows());
    if (p.Border.BlurRadius > 0 && BorderPresent(p.Border))
        blurs.Add(p, p.Border.BlurRadius, s.BorderLayer.StridePixels(), s.BorderLayer.Rows());
    if (p.Shadow.BlurRadius > 0 && ShadowPresent(p.Shadow, p.Border))
        blurs.Add(p, p.Shadow.BlurRadius, s.ShadowLayer.StridePixels(), s.ShadowLayer.Rows());
    const MetaShape& shape = p.ChromaKeyAndMask;
    if (shape.MaskBlurRadius > 0 && shape.MaskFile[0])
        blurs.Add(p, shape.MaskBlurRadius, s.MaskBuffer.Width, s.MaskBuffer.Height);
    if (blurs.count == 0) return key;
    // The fast box blur keeps a row of sums per kernel tap; the others one row of each layer.
    const bool fastBlur = p.Output.OutputQuality == 0 || p.Output.OutputQuality == 1;
    const int64_t blur =
        fastBlur ? (blurs.widths * 4 + 28) * blurs.kernels + blurs.count * 160 + blurs.pictures
                 : blurs.count * 64 + blurs.widths * 20 + blurs.pictures;
    return std::max(key, blur);
}

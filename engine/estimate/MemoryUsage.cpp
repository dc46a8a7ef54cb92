// The host's memory query: the megabytes one category of buffers takes for the settings in
// force, or for those of a state node. A node is imported into a scratch engine made as the
// host makes one, so the live engine keeps every record, key and placement; the source
// parts (S and Q) describe the source in force when the call began.
#include <algorithm>
#include <memory>

#include "engine/CPicture.h"
#include "engine/estimate/MemoryEstimate.h"

namespace {

// What the last render of the live engine left for the estimate to read: the movement the
// motion blur was measured by, and whether the layers were drawn at fractional positions.
struct LastRender {
    MotionBlurVectorRecord motionVector;
    bool subPixelDrawn;
};

LastRender LastRenderOf(const CPicture& p) {
    return {p.MotionBlurVector, p.MainView.Placement.SubPixelDrawn != 0};
}

// The largest of the scratch buffers, which are never held at once.
int64_t LargestScratch(CPicture& p, const MaskEstimate& mask, const RenderState& sizes,
                       bool subPixelDrawn) {
    return std::max({mask.scratch, EstimateReflectionScratch(p, sizes, subPixelDrawn),
                     ComputeFilterScratchSize(p, sizes)});
}

// The bytes of a category for the settings of `settings`, the source parts read from source.
int64_t CategoryBytes(CPicture& source, CPicture& settings, const LastRender& last,
                      uint32_t category) {
    switch (category) {
        case 2:
        case 3:
        case 5:
        case 8:
            return GetMemoryUsageByCategory(settings, last.motionVector, last.subPixelDrawn,
                                            category);
        case 6:
            return EstimateSequenceFrames(source);
        case 0:
        case 1:
        case 7: {
            RenderState sizes = InitialRenderState();
            const int64_t layers = EstimateLayerBuffers(settings, last.motionVector, &sizes).bytes;
            if (category == 0) return EstimateSourceBuffers(source).bytes + layers;
            const MaskEstimate mask = EstimateMaskPicture(settings);
            const int64_t scratch = LargestScratch(settings, mask, sizes, last.subPixelDrawn);
            if (category == 7) return scratch;
            return EstimateSourceBuffers(source).bytes + layers + mask.picture + scratch;
        }
        default:
            return 0;
    }
}

using EngineOwner = std::unique_ptr<IVOM_Picture, decltype(&ReleasePiPHost)>;

// A fresh engine with the live engine's settings that the saved state does not carry, so
// that a node imported into it gives what importing it here would.
EngineOwner ScratchEngineFor(CPicture& live) {
    EngineOwner scratch(GetPiPHost(), &ReleasePiPHost);
    if (!scratch) return scratch;
    scratch->SetAnimationPreload(0);
    scratch->SetLoadMotionKeys(live.LoadMotionKeys);
    scratch->SetDecodeOption(live.DecodeOption);
    if (live.ReferencePath[0]) scratch->SetReferencePath(live.ReferencePath);
    scratch->SetOutput(&live.Output);
    return scratch;
}

}  // namespace

int64_t GetMemoryUsageByCategory(CPicture& p, const MotionBlurVectorRecord& motionVector,
                                 bool subPixelDrawn, uint32_t category) {
    if (category == 2) return 0;
    const MaskEstimate mask = EstimateMaskPicture(p);
    if (category == 5) return mask.picture;
    RenderState sizes = InitialRenderState();
    const int64_t layers = EstimateLayerBuffers(p, motionVector, &sizes).bytes;
    return layers + LargestScratch(p, mask, sizes, subPixelDrawn);
}

float MegabytesOf(int64_t bytes) { return static_cast<float>(bytes) * 9.5367431640625e-07f; }

float CPicture::GetMemoryUsage(IXMLDOMNode* node, uint32_t category) {
    const LastRender last = LastRenderOf(*this);
    if (!node) return MegabytesOf(CategoryBytes(*this, *this, last, category));
    const EngineOwner scratch = ScratchEngineFor(*this);
    if (!scratch || FAILED(scratch->ImportXmlNode(node))) return 0.0f;
    // The imported state is estimated on this engine's frame size.
    MetaOutput output{};
    scratch->GetOutput(&output);
    output.Width = Output.Width;
    output.Height = Output.Height;
    scratch->SetOutput(&output);
    return MegabytesOf(
        CategoryBytes(*this, *static_cast<CPicture*>(scratch.get()), last, category));
}

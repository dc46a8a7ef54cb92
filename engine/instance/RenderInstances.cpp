// Render instances and the release of every buffer the engine holds.
#include <utility>

#include "base/CThreadPool.h"
#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "keyframes/KeyDefaults.h"
#include "render/CBorder.h"

namespace {

void ReleaseInstanceBuffers(RenderInstance* instance) {
    instance->SourceBuffer = {};
    ReleaseRenderStateBuffers(&instance->RenderState);
}

// An instance starts with the full-frame placement a new key map records hold.
RenderInstance NewInstance() {
    RenderInstance r{};
    r.Source = DefaultSource();
    r.RenderState = InitialRenderState();
    r.Position1 = KeyTypeTraits<MetaPosition1>::Default();
    r.Position2 = KeyTypeTraits<MetaPosition2>::Default();
    r.Position = KeyTypeTraits<MetaPosition>::Default();
    return r;
}

}  // namespace

HRESULT CPicture::SetInstanceCount(int32_t count) {
    if (count > kMaxRenderInstances) return E_INVALIDARG;
    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    if (count < 1) return S_OK;
    Instances.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        RenderInstance instance = NewInstance();
        // The decoded picture is not shared: the engine's block moves at its next decode.
        instance.BufferSource = BufferSource;
        instance.Source = Source;
        instance.Position = Position;
        instance.Placement = Placement;
        instance.Region = Region;
        Instances.push_back(std::move(instance));
    }
    return S_OK;
}

HRESULT CPicture::ReleaseBuffers() {
    // Decided first: a busy instance may be reading the buffers instances share.
    bool instanceBusy = false;
    for (const RenderInstance& instance : Instances) instanceBusy |= instance.Busy != 0;

    RenderCache.Reset();
    GlobalBorder.ClearCache();
    if (DecodedSource.Base) {
        DecodedSource = {};
        SourceDecoded = 0;
    }
    SourceBuffer = {};
    ReleaseRenderStateBuffers(&RenderState);
    if (!instanceBusy) {
        MaskImage = {};
        MaskLoaded = 0;
    }
    Region.Enabled = 0;
    RenderState.Dirty = AllLayerBits;
    RenderState.MaskBufferValid = 0;
    if (instanceBusy) return E_FAIL;

    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    ThreadPool.Clear();
    return S_OK;
}

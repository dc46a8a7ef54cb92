// Render instances and the release of every buffer the engine holds.
#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "keyframes/KeyDefaults.h"
#include "render/BufferRelease.h"
#include "render/CBorder.h"
#include "render/CThreadPool.h"

namespace {

void ReleaseInstanceBuffers(RenderInstance* instance) {
    ReleasePaddedBuffer(&instance->SourceBuffer);
    instance->SourceBuffer.Prepared = 0;
    ReleaseRenderStateBuffers(&instance->RenderState);
}

// An instance starts with the full-frame placement a new key map records hold.
RenderInstance NewInstance() {
    RenderInstance r{};
    r.Source = DefaultSource();
    r.RenderState = InitialRenderState();
    r.Position1 = KeyValueDefaults<MetaPosition1>::Value();
    r.Position2 = KeyValueDefaults<MetaPosition2>::Value();
    r.Position = KeyValueDefaults<MetaPosition>::Value();
    return r;
}

}  // namespace

HRESULT CPicture::SetInstanceCount(int32_t count) {
    if (count > kMaxRenderInstances) return E_INVALIDARG;
    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    if (count < 1) return S_OK;
    return GuardAllocation([&]() -> HRESULT {
        Instances.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            RenderInstance instance = NewInstance();
            // The decoded picture is not shared: the engine's block moves at its next decode.
            instance.BufferSource = BufferSource;
            instance.Source = Source;
            instance.Position = Position;
            instance.Placement = Placement;
            instance.Region = Region;
            Instances.push_back(instance);
        }
        return S_OK;
    });
}

HRESULT CPicture::ReleaseBuffers() {
    // Decided first: a busy instance may be reading the buffers instances share.
    bool instanceBusy = false;
    for (const RenderInstance& instance : Instances) instanceBusy |= instance.Busy != 0;

    FreeImageRecord(&RenderCache);
    GlobalBorder.ClearCache();
    if (DecodedSource.Base) {
        ReleaseFrameBuffer(&DecodedSource);
        SourceDecoded = 0;
    }
    ReleasePaddedBuffer(&SourceBuffer);
    ReleaseRenderStateBuffers(&RenderState);
    if (!instanceBusy) {
        ReleaseMaskImage(&MaskImage);
        MaskLoaded = 0;
    }
    Region.Enabled = 0;
    SourceBuffer.SourceFrameValid = 0;
    RenderState.Dirty = AllLayerBits;
    RenderState.MaskBufferValid = 0;
    if (instanceBusy) return E_FAIL;

    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    ThreadPool.Clear();
    return S_OK;
}

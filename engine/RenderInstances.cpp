// Render instances and the release of every buffer the engine holds.
#include <new>

#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "render/BufferRelease.h"
#include "render/CBorder.h"
#include "render/CThreadPool.h"

namespace {

// Prepared is cleared along with the memory, so that nobody takes the released buffer for a usable
// source.
void ReleaseInstanceBuffers(RenderInstance* instance) {
    ReleasePaddedBuffer(&instance->SourceBuffer);
    instance->SourceBuffer.Prepared = 0;
    ReleaseRenderStateBuffers(&instance->RenderState);
}

// All three position records describe the same placement: centred, full size, opaque and
// unrotated. Position2 holds corners relative to the centre, as ConvertPositionToPosition2 would
// produce them, while Position uses the unit square, whose zero corners are left to the
// initialisation.
RenderInstance NewInstance() {
    RenderInstance r{};
    r.Source = DefaultSource();
    r.RenderState = InitialRenderState();
    r.Position1.CenterX = r.Position1.CenterY = 0.5f;
    r.Position1.Width = r.Position1.Height = 1.0f;
    r.Position1.Alpha = 255;
    MetaPosition2& p2 = r.Position2;
    p2.X1 = -0.5f, p2.Y1 = -0.5f, p2.X2 = 0.5f, p2.Y2 = -0.5f;
    p2.X3 = 0.5f, p2.Y3 = 0.5f, p2.X4 = -0.5f, p2.Y4 = 0.5f;
    p2.Alpha = 255;
    p2.CenterX = p2.CenterY = 0.5f;
    MetaPosition& p = r.Position;
    p.X2 = p.X3 = p.Y3 = p.Y4 = 1.0f;
    p.Width = p.Height = 1.0f;
    p.Alpha = 255;
    p.CenterX = p.CenterY = 0.5f;
    return r;
}

}  // namespace

// Existing instances are discarded whatever the new count, even if it is the same, so their state
// does not survive. A count below 1 just removes them.
HRESULT CPicture::SetInstanceCount(int32_t count) {
    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    if (count < 1) return S_OK;
    try {
        // Reserving up front makes an impossible count fail before any instance is added, which
        // leaves the list empty.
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
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CPicture::ReleaseBuffers() {
    // Decided first: a busy instance may be reading the buffers instances share.
    bool instanceBusy = false;
    // One busy instance is enough to keep the mask image and all instances alive; the engine's own
    // buffers below are released regardless.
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
    // The layers went with their buffers, so each must be rebuilt at the next render.
    RenderState.Dirty = AllLayerBits;
    RenderState.MaskBufferValid = 0;
    // E_FAIL means a partial release, not an untouched engine: a later call, once no instance is
    // busy, frees the rest.
    if (instanceBusy) return E_FAIL;

    for (RenderInstance& instance : Instances) ReleaseInstanceBuffers(&instance);
    Instances.clear();
    ThreadPool.Clear();
    return S_OK;
}

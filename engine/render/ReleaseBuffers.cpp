// The release of every buffer the engine holds: the picture's own, the render instances'
// and the module-wide border kernels and work images.
#include "engine/CPicture.h"
#include "render/layers/CBorder.h"

HRESULT CPicture::ReleaseBuffers() {
    // Decided first: a busy instance may be reading the buffers instances share.
    bool instanceBusy = false;
    for (const RenderInstance& instance : Instances) instanceBusy |= instance.Busy != 0;

    RenderCache.Reset();
    ReflectionScratch = {};
    GlobalBorder.ClearCache();
    if (DecodedSource.Base) {
        DecodedSource = {};
        SourceDecoded = 0;
    }
    MainView.SourceBuffer = {};
    ReleaseRenderStateBuffers(&MainView.RenderState);
    if (!instanceBusy) {
        MaskImage = {};
        MaskLoaded = 0;
    }
    MainView.Region.Enabled = 0;
    MainView.RenderState.Dirty = AllLayerBits;
    MainView.RenderState.MaskBufferValid = 0;
    if (instanceBusy) return E_FAIL;

    // Each instance's buffers are released with it.
    Instances.clear();
    ThreadPool.Clear();
    return S_OK;
}

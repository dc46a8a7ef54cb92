// The marks a change sets instead of recomputing: the next render or query rebuilds
// whatever is marked.
#include "base/RecordValues.h"
#include "engine/CPicture.h"

void CPicture::MarkLayers(uint8_t layerBits) { MainView.RenderState.Dirty |= layerBits; }

void CPicture::InvalidateRenderCache() { RenderCache.Invalid = 1; }

void CPicture::MarkSourceCopyStale() { MainView.SourceBuffer.SourceFrameValid = 0; }

void CPicture::MarkSourceCopyStaleInWorkingMode() {
    if (Output.WorkingMode == WorkingModeDirect) MarkSourceCopyStale();
}

void CPicture::ReleaseCombinedLayer() { MainView.RenderState.CombinedLayer = {}; }

// A key may move the picture off the full frame, so the cached full-frame state goes too.
void CPicture::InvalidateAfterKeyEdit() {
    MarkSourceCopyStaleInWorkingMode();
    MainView.RenderState.Dirty = AllLayerBits;
    InvalidateRenderCache();
    SettingsChanged = 1;
}

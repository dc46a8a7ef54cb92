#include "render/RenderBuffers.h"

RenderState InitialRenderState() {
    RenderState state{};
    state.Dirty = AllLayerBits;
    return state;
}

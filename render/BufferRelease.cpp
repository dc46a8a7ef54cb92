/*
 * Frees each record's memory through Base, then overwrites the record with a fresh value, so no
 * stale pointer or size survives. The free must come first, because the reset wipes the Base it
 * needs.
 */
#include "render/BufferRelease.h"

#include "platform/HeapMemory.h"
#include "platform/VirtualMemory.h"

void ReleasePaddedBuffer(PaddedBuffer* buffer) {
    platform::VirtualRelease(buffer->Base);
    *buffer = PaddedBuffer{};
}

void ReleaseMaskPlane(MaskPlane* mask) {
    platform::VirtualRelease(mask->Base);
    *mask = MaskPlane{};
}

void ReleaseLayer(LayerBuffer* layer) {
    platform::VirtualRelease(layer->Base);
    *layer = LayerBuffer{};
}

void ReleaseComposite(CompositeBuffer* composite) {
    platform::VirtualRelease(composite->Base);
    *composite = CompositeBuffer{};
}

void ReleaseHeapComposite(CompositeBuffer* composite) {
    platform::AlignedFree(composite->Base);
    *composite = CompositeBuffer{};
}

void ReleaseFrameBuffer(FrameBuffer* frame) {
    platform::VirtualRelease(frame->Base);
    *frame = FrameBuffer{};
}

void ReleaseMaskImage(MaskImageRecord* mask) {
    platform::VirtualRelease(mask->Base);
    *mask = MaskImageRecord{};
}

// Empties the eight buffers in place but does not free the state itself.
void ReleaseRenderStateBuffers(RenderState* state) {
    ReleasePaddedBuffer(&state->RevealMask);
    ReleasePaddedBuffer(&state->ScaledSource);
    state->ScaledSource.Valid = 0;
    ReleaseLayer(&state->FaceLayer);
    ReleaseLayer(&state->BorderLayer);
    ReleaseLayer(&state->ShadowLayer);
    ReleaseComposite(&state->CombinedLayer);
    // CombinedLayer and MotionBlurLayer share a type but not an allocator; swapping their release
    // calls would hand each block to the wrong one.
    ReleaseHeapComposite(&state->MotionBlurLayer);
    ReleaseMaskPlane(&state->MaskBuffer);
}

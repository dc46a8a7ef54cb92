// Returning the pixel buffers of the render records to the system. A released record has
// null pointers, zero sizes and an empty rectangle.
#pragma once

#include "engine/source/SourceRecords.h"
#include "render/RenderBuffers.h"

void ReleasePaddedBuffer(PaddedBuffer* buffer);
void ReleaseMaskPlane(MaskPlane* mask);
void ReleaseLayer(LayerBuffer* layer);
void ReleaseComposite(CompositeBuffer* composite);
// The motion-blur layer is an aligned heap block rather than virtual memory.
void ReleaseHeapComposite(CompositeBuffer* composite);
void ReleaseFrameBuffer(FrameBuffer* frame);
void ReleaseMaskImage(MaskImageRecord* mask);

// Every buffer of a render state; the flags are left to the caller.
void ReleaseRenderStateBuffers(RenderState* state);

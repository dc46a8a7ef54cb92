// Allocation of image records. Small images (fewer pixels than the record's
// heap threshold) come from the heap; the others from page-granular virtual memory with
// 32 bytes of slack so the pixels can start on a 32-byte boundary.
#include "render/compose/ImageRecord.h"

#include <cstdint>

#include "base/BufferSizes.h"
#include "platform/Rect.h"

HRESULT AllocImageRecord(ImageRecord* image, int32_t width, int32_t height, int32_t bytesPerPixel) {
    image->Reset();
    // The accepted sizes keep every product in range, so a record is never described larger
    // than its block.
    const ImageSize size = ImageSizeOf(width, height, image->HeapThreshold, bytesPerPixel);
    if (!size.Accepted) {
        image->Invalid = 1;
        return E_OUTOFMEMORY;
    }
    const auto bytes = static_cast<size_t>(size.BlockBytes);
    if (size.FromHeap) {
        image->Heap = platform::HeapBlock::Allocate(bytes, 32);
        image->Bits = image->Heap.Get();
        image->UseVirtualAlloc = 0;
    } else {
        image->Base = platform::VirtualBlock::Allocate(bytes);
        image->Bits = image->Base ? platform::AlignUp(image->Base.Get(), 32) : nullptr;
        image->UseVirtualAlloc = 1;
    }
    if (!image->Bits) {
        image->Invalid = 1;
        return E_OUTOFMEMORY;
    }
    image->Width = width;
    image->Height = height;
    image->BytesPerPixel = bytesPerPixel;
    platform::SetRect(&image->Rect, 0, 0, width, height);
    image->Invalid = 1;
    image->Allocated = 1;
    return S_OK;
}

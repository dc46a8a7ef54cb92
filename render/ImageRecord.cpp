// Allocation and release of image records. Small images (fewer pixels than the record's
// heap threshold) come from the heap; the others from page-granular virtual memory with
// 32 bytes of slack so the pixels can start on a 32-byte boundary.
#include <cstdint>

#include "base/PictureBounds.h"
#include "engine/CPicture.h"
#include "platform/Rect.h"

void ImageRecord::Reset() {
    if (!Allocated) return;
    Base.Reset();
    Heap.Reset();
    Bits = nullptr;
    Width = Height = Stride = 0;
    platform::SetRectEmpty(&Rect);
    Invalid = 1;
    Allocated = 0;
}

HRESULT CPicture::AllocImageRecord(ImageRecord* image, int32_t width, int32_t height,
                                   int32_t bytesPerPixel) {
    image->Reset();
    // The accepted sizes keep every product below in range, so a record is never
    // described larger than its block.
    if (!IsAcceptedPictureSize(width, height) || bytesPerPixel < 1 || bytesPerPixel > 4) {
        image->Invalid = 1;
        return E_OUTOFMEMORY;
    }
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const uint64_t bytes = pixels * static_cast<uint64_t>(bytesPerPixel);
    if (pixels < static_cast<uint64_t>(image->HeapThreshold < 0 ? 0 : image->HeapThreshold)) {
        image->Heap = platform::HeapBlock::Allocate(bytes, 32);
        image->Bits = image->Heap.Get();
        image->UseVirtualAlloc = 0;
    } else {
        image->Base = platform::VirtualBlock::Allocate(bytes + 32);
        image->Bits = image->Base ? platform::AlignUp(image->Base.Get(), 32) : nullptr;
        image->UseVirtualAlloc = 1;
    }
    if (!image->Bits) {
        image->Invalid = 1;
        return E_OUTOFMEMORY;
    }
    image->Width = width;
    image->Height = height;
    image->Stride = width * bytesPerPixel;
    platform::SetRect(&image->Rect, 0, 0, width, height);
    image->Invalid = 1;
    image->Allocated = 1;
    return S_OK;
}

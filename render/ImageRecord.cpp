// Allocation and release of image records. Small images (fewer pixels than the record's
// heap threshold) come from the heap; the others from page-granular virtual memory with
// 32 bytes of slack so the pixels can start on a 32-byte boundary.
#include <cstdint>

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

HRESULT CPicture::AllocImageRecord(ImageRecord* image, uint32_t width, int32_t height) {
    image->Reset();
    // Every size below is checked, so a record is never described larger than its block.
    const uint64_t pixels =
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height < 0 ? 0 : height);
    const uint64_t stride = static_cast<uint64_t>(width) * 4;
    const uint64_t bytes = pixels * 4;
    if (height < 0 || stride > INT32_MAX || bytes > (uint64_t{1} << 40)) {
        image->Invalid = 1;
        return E_OUTOFMEMORY;
    }
    if (pixels < static_cast<uint64_t>(image->HeapThreshold < 0 ? 0 : image->HeapThreshold)) {
        image->Heap = platform::HeapBlock::Allocate(bytes ? bytes : 32, 32);
        image->Bits = image->Heap.Get();
        image->UseVirtualAlloc = 0;
        if (!image->Bits) {
            image->Invalid = 1;
            return E_OUTOFMEMORY;
        }
    } else {
        image->Base = platform::VirtualBlock::Allocate(bytes + 32);
        if (!image->Base) {
            image->Bits = nullptr;
            image->Invalid = 1;
            return E_OUTOFMEMORY;
        }
        image->Bits = platform::AlignUp(image->Base.Get(), 32);
        image->UseVirtualAlloc = 1;
    }
    image->Width = static_cast<int32_t>(width);
    image->Height = height;
    image->Stride = static_cast<int32_t>(stride);
    platform::SetRect(&image->Rect, 0, 0, static_cast<int32_t>(width), height);
    image->Invalid = 1;
    image->Allocated = 1;
    return S_OK;
}

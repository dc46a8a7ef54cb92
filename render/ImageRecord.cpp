// Allocation and release of image records. Small images (fewer pixels than the record's
// heap threshold) come from the heap; the others from page-granular virtual memory with
// 32 bytes of slack so the pixels can start on a 32-byte boundary.
#include <cstdint>

#include "engine/CPicture.h"
#include "engine/PictureBounds.h"
#include "platform/HeapMemory.h"
#include "platform/Rect.h"
#include "platform/VirtualMemory.h"

namespace {

// No pixels, no sizes, contents stale; the threshold and the kind of memory stay.
void Empty(ImageRecord* image) {
    image->Base = nullptr;
    image->Bits = nullptr;
    image->Width = image->Height = image->Stride = 0;
    platform::SetRectEmpty(&image->Rect);
    image->Invalid = 1;
    image->Allocated = 0;
}

}  // namespace

void FreeImageRecord(ImageRecord* image) {
    if (!image->Allocated) return;
    if (image->UseVirtualAlloc)
        platform::VirtualRelease(image->Base);
    else
        platform::AlignedFree(image->Bits);
    Empty(image);
}

HRESULT CPicture::AllocImageRecord(ImageRecord* image, int32_t width, int32_t height) {
    FreeImageRecord(image);
    // The accepted sizes keep every product below in range, so a record is never
    // described larger than its block.
    if (!IsAcceptedPictureSize(width, height)) {
        Empty(image);
        return E_OUTOFMEMORY;
    }
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const uint64_t bytes = pixels * 4;
    if (pixels < static_cast<uint64_t>(image->HeapThreshold < 0 ? 0 : image->HeapThreshold)) {
        image->Base = nullptr;
        image->Bits = static_cast<BYTE*>(platform::AlignedAlloc(bytes, 32));
        image->UseVirtualAlloc = 0;
    } else {
        image->Base = static_cast<BYTE*>(platform::VirtualCommit(bytes + 32));
        image->Bits = image->Base ? platform::AlignUp(image->Base, 32) : nullptr;
        image->UseVirtualAlloc = 1;
    }
    if (!image->Bits) {
        Empty(image);
        return E_OUTOFMEMORY;
    }
    image->Width = width;
    image->Height = height;
    image->Stride = width * 4;
    platform::SetRect(&image->Rect, 0, 0, width, height);
    image->Invalid = 1;
    image->Allocated = 1;
    return S_OK;
}

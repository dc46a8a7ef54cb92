#include "render/CBorder.h"

#include "platform/SystemInfo.h"

CBorder GlobalBorder;

namespace {
ImageRecord EmptyImage() {
    ImageRecord image{};
    image.Invalid = 1;
    image.HeapThreshold = static_cast<int32_t>(platform::PageSize());
    image.UseVirtualAlloc = 1;
    return image;
}
}  // namespace

CBorder::CBorder() : OutlineImage(EmptyImage()), FillImage(EmptyImage()) {}

CBorder::~CBorder() { ClearCache(); }

uint32_t CBorder::ClearCache() {
    // The images serve every engine object of the process; whoever uses them holds the lock.
    CAutoLock hold(&cacheLock_);
    OutlineImage.Reset();
    FillImage.Reset();
    return 0;
}

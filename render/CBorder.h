// Border drawing with its cache of round kernels. One module-wide object serves every
// engine object of the process; its cache has a lock of its own. Until the outline drawing
// is built the object holds only its two work images, and no kernel is cached.
#pragma once

#include <cstdint>

#include "base/RenderBuffers.h"
#include "platform/CriticalSection.h"

class CBorder {
public:
    CBorder();
    ~CBorder();
    CBorder(const CBorder&) = delete;
    CBorder& operator=(const CBorder&) = delete;

    // Releases the two work images and every cached kernel no one uses. Returns 0.
    uint32_t ClearCache();

    ImageRecord OutlineImage;
    ImageRecord FillImage;

private:
    platform::CriticalSection cacheLock_;
};

extern CBorder GlobalBorder;

// The host reads the selected files back, to store them with its project and hand them to
// SetAnimationImageList when the project is loaded again.
#include <algorithm>

#include "engine/CPicture.h"

HRESULT CPicture::GetAnimationImageCount(size_t* count) {
    if (!count) return E_POINTER;
    CAutoLock hold(&FrameCacheLock);
    *count = SelectedFiles.size();
    return S_OK;
}

HRESULT CPicture::GetAnimationImageName(uint32_t index, WCHAR* buffer, uint32_t* length) {
    if (!length) return E_POINTER;
    CAutoLock hold(&FrameCacheLock);
    if (index >= SelectedFiles.size()) return E_FAIL;
    const std::u16string& name = SelectedFiles[index];
    // Names fit a path field, so the count with its terminator fits 32 bits.
    const auto needed = static_cast<uint32_t>(name.size() + 1);
    if (!buffer) {
        *length = needed;
        return S_OK;
    }
    if (*length < needed) return E_INVALIDARG;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    return S_OK;
}

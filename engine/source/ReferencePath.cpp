// The folder against which source file names are resolved. While the engine is not loading
// a saved state, it is also the folder of the image sequence: a new folder makes the
// sequence's file lists and decoded frames stale.
#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "platform/WideString.h"

HRESULT CPicture::SetReferencePath(const WCHAR* path) {
    // A path that does not fit the fields is refused rather than cut to a different folder.
    const std::optional<std::u16string_view> argument = PathArgument(path);
    if (!argument) return E_INVALIDARG;
    const std::u16string_view folder = *argument;
    if (ReferencePathSync == 1) {
        if (folder != platform::WideView(SequenceReferencePath, MAX_PATH_UNITS)) {
            {
                CAutoLock hold(&FrameCacheLock);
                SequenceFiles.clear();
                SelectedFiles.clear();
            }
            // Outside the lock: releasing the frames takes it again.
            ReleaseAnimationFrames();
        }
        platform::CopyWide(SequenceReferencePath, MAX_PATH_UNITS, folder);
    }
    platform::CopyWide(ReferencePath, MAX_PATH_UNITS, folder);
    return S_OK;
}

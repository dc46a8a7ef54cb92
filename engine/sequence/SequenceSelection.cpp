// The frames an image sequence shows, chosen from its files. A long series is thinned to
// every second to every fifth file, spread evenly over the whole series, so that it costs
// fewer decodes and less memory while still lasting the whole clip.
#include <algorithm>
#include <new>

#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "platform/WideString.h"

HRESULT CPicture::SelectAnimationFrames(bool thinLongSeries) {
    CAutoLock hold(&FrameCacheLock);
    return GuardAllocation([&]() -> HRESULT {
        const size_t fileCount = SequenceFiles.size();
        const size_t step =
            thinLongSeries && fileCount > 150 ? std::min<size_t>(fileCount / 150, 5) : 1;
        const size_t count = fileCount / step;
        const float spacing =
            count ? static_cast<float>(fileCount) / static_cast<float>(count) : 0.0f;
        std::vector<std::u16string> selected;
        selected.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const auto file = static_cast<size_t>(static_cast<float>(i) * spacing);
            if (file >= fileCount) break;
            selected.push_back(SequenceFiles[file]);
        }
        SelectedFiles.swap(selected);
        // An empty series shows nothing, and keeps the time per frame it had.
        if (!SelectedFiles.empty())
            MsPerFrame =
                static_cast<float>(SequenceDuration) / static_cast<float>(SelectedFiles.size());
        return S_OK;
    });
}

HRESULT CPicture::AdoptSequenceFiles(std::vector<std::u16string>* files,
                                     std::u16string_view animationPath, bool thinLongSeries) {
    {
        CAutoLock hold(&FrameCacheLock);
        SequenceFiles.swap(*files);
        const HRESULT hr = SelectAnimationFrames(thinLongSeries);
        if (FAILED(hr)) {
            SequenceFiles.swap(*files);
            return hr;
        }
        // A new list never shows a frame of the old one: the slots of the old list go, and a
        // loader still decoding it finds its list gone when it comes to store a frame.
        ++SequenceListGeneration;
        DiscardDecodedFrames();
        platform::CopyWide(AnimationPath, MAX_PATH_UNITS, animationPath);
    }
    CAutoLock state(&PreloadStateLock);
    if (PreloadRunning) PreloadStop = 1;
    return S_OK;
}

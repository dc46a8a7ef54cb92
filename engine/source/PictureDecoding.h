// The decoder steps every decode of a picture file goes through, free of engine state:
// what they read comes in as arguments and what they learn goes out. The host's source
// decode adopts the results into the engine; the image-sequence loaders, which may run on
// the preload thread, keep them to themselves. Every call is made under the lock that
// guards the decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Quenlet.h"
#include "base/SourceRecords.h"

// The settings that choose how a picture file is opened.
struct PictureOpenSettings {
    uint32_t DecodeOption;
    int32_t ImageStereoMode;
    int32_t StereoOutputMode;
    std::u16string_view ReferencePath;  // where a file is looked for by name
};

struct OpenedPicture {
    SIZE Size;  // the whole picture: both views of a side-by-side file
    // The stereoscopic source mode the decoder options chose; none when the decoder takes
    // no options and so decides the views itself.
    std::optional<int32_t> S3DSourceMode;
};

// Opens path (non-empty) in decoder (not null) with the options its extension and the
// stereo settings call for, looking for it next to the reference folder when the path
// leads nowhere. The file stays open for DecodeOpenPicture. May throw std::bad_alloc.
HRESULT OpenPictureFile(Quenlet* decoder, const PictureOpenSettings& settings,
                        std::u16string_view path, OpenedPicture* opened);

// The size of one view of the open picture: half its width when it is side by side.
// E_FAIL, with the file closed, when no pixel is left for a view.
HRESULT OpenPictureViewSize(Quenlet* decoder, SIZE picture, bool sideBySide, SIZE* view);

// Commits frame anew for viewSize views (twice as wide side by side) and decodes the open
// picture into it, returning the decoder's result. On failure the frame holds no block and
// the file is closed: E_OUTOFMEMORY when no block could be committed for the size, E_FAIL
// when the decoder could not give the picture.
HRESULT DecodeOpenPicture(Quenlet* decoder, FrameBuffer* frame, SIZE viewSize, bool sideBySide);

// The source parts of the estimate: the picture a file source decodes into and its padded
// working copy, the imported host buffer, the reveal picture, and the frames an image
// sequence decodes. A file is opened only to read its size: the decoder is held under
// SourceDecodeLock and closed again, so no decode that follows finds it open.
#include <optional>
#include <string>

#include "base/BufferSizes.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/estimate/MemoryEstimate.h"
#include "engine/source/PictureDecoding.h"
#include "engine/source/QualityCap.h"
#include "platform/VirtualMemory.h"
#include "platform/WideString.h"

namespace {

// The padded ring of a picture with no pixels, and its alignment slack: a reveal picture is
// counted even for a source that has no size.
constexpr int64_t kEmptyPaddedBytes = 8 * 2 + 32;

struct DecodedSize {
    int32_t width, height;
    int64_t factor;  // 2 for a side-by-side picture: the decoded buffer holds both views
};

// The size a file source decodes at, read from the open file: its view, then for a picture
// file the size its placements need (an image sequence decodes every frame whole). Nothing
// when the file cannot be opened or the size cannot be had.
std::optional<DecodedSize> DecodedSizeOf(CPicture& p, const std::u16string& path) {
    if (path.empty() || !p.Decoder) return std::nullopt;
    CAutoLock hold(&p.SourceDecodeLock);
    // The open may set the copy's stereoscopic mode; the live record keeps its own.
    MetaSource copy = p.MainView.Source;
    SIZE opened{};
    if (FAILED(p.OpenImageFile(path.c_str(), &opened, &copy))) return std::nullopt;
    const bool sideBySide = copy.S3DSourceMode != StereoSourcePlain;
    SIZE view{};
    // A view that cannot be had closes the file itself.
    if (FAILED(OpenPictureViewSize(p.Decoder, opened, sideBySide, &view))) return std::nullopt;
    p.Decoder->Close();
    SIZE decoded = view;
    if (p.MainView.Source.Type != SourceImageSequence) {
        float outputPixelAspect = 0.0f;
        if (!PixelAspectOf(p.Output, &outputPixelAspect)) return std::nullopt;
        const float viewPixelAspect = static_cast<float>(int64_t{view.cx} * opened.cy) /
                                      static_cast<float>(int64_t{view.cy} * opened.cx);
        if (FAILED(p.GetDecodeSize(&decoded, view, viewPixelAspect, outputPixelAspect)))
            return std::nullopt;
    }
    return DecodedSize{decoded.cx, decoded.cy, sideBySide ? 2 : 1};
}

// The committed pages of one decoded picture.
int64_t DecodedPictureBytes(const DecodedSize& size) {
    const int64_t needed = size.factor * size.width * 4 * size.height + 32;
    size_t pages = 0;
    return platform::RoundUpToPages(static_cast<size_t>(needed), &pages)
               ? static_cast<int64_t>(pages)
               : 0;
}

int64_t PaddedBytes(int32_t width, int32_t height) {
    const PaddedSize size = PaddedSizeOf(width, height);
    return size.Accepted ? size.BlockBytes : 0;
}

// The first selected frame's name and how many frames are selected.
std::pair<std::u16string, size_t> FirstSelectedFile(CPicture& p) {
    CAutoLock hold(&p.FrameCacheLock);
    if (p.SelectedFiles.empty()) return {};
    return {p.SelectedFiles.front(), p.SelectedFiles.size()};
}

SourceEstimate FileSourceBuffers(CPicture& p) {
    const MetaSource& source = p.MainView.Source;
    const std::u16string path =
        source.Type == SourcePictureFile
            ? std::u16string(platform::WideView(source.FileName, MAX_PATH_UNITS))
            : FirstSelectedFile(p).first;
    const std::optional<DecodedSize> size = DecodedSizeOf(p, path);
    if (!size) return {0, 0, 0};
    // Sequence frames are counted with the frames.
    const int64_t decoded = source.Type == SourcePictureFile ? DecodedPictureBytes(*size) : 0;
    return {decoded + PaddedBytes(size->width, size->height), size->width, size->height};
}

SourceEstimate HostSourceBuffers(const CPicture& p) {
    const SIZE imported =
        HostImportSize(p.MainView.BufferSource.Width, p.MainView.BufferSource.Height, p.Output);
    return {PaddedBytes(imported.cx, imported.cy), imported.cx, imported.cy};
}

}  // namespace

SourceEstimate EstimateSourceBuffers(CPicture& p) {
    SourceEstimate estimate{0, 0, 0};
    switch (p.MainView.Source.Type) {
        case SourcePictureFile:
        case SourceImageSequence:
            estimate = FileSourceBuffers(p);
            break;
        case SourceHostBuffer:
            estimate = HostSourceBuffers(p);
            break;
        case SourceColour: {
            const MetaColorSource& colour = p.ColorSource;
            estimate = {PaddedBytes(colour.Width, colour.Height), colour.Width, colour.Height};
            break;
        }
        default:
            break;
    }
    if (p.MainView.Source.Subtype == 1) {
        const bool empty = estimate.width == 0 || estimate.height == 0;
        estimate.bytes += empty ? kEmptyPaddedBytes : PaddedBytes(estimate.width, estimate.height);
    }
    return estimate;
}

int64_t EstimateSequenceFrames(CPicture& p) {
    if (p.MainView.Source.Type != SourceImageSequence) return 0;
    const auto [path, count] = FirstSelectedFile(p);
    const std::optional<DecodedSize> size = DecodedSizeOf(p, path);
    if (!size) return 0;
    return DecodedPictureBytes(*size) * static_cast<int64_t>(count);
}

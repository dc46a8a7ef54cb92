// The padded working picture: committed anew, sized exactly, for every import, so that it
// never holds a border or pixels of an earlier source.
#include "base/PictureBounds.h"
#include "engine/CPicture.h"
#include "platform/VirtualMemory.h"

HRESULT CPicture::CommitSourceBuffer(int32_t width, int32_t height) {
    MainView.SourceBuffer = {};
    if (!IsAcceptedPictureSize(width, height)) return E_OUTOFMEMORY;
    const int64_t stride = int64_t{width} * 4 + 8;
    // 32 bytes more than the rows so that the first pixel can be aligned to 32.
    const int64_t bytes = (int64_t{height} + 2) * stride + 32;
    MainView.SourceBuffer.Base = platform::VirtualBlock::Allocate(static_cast<size_t>(bytes));
    if (!MainView.SourceBuffer.Base) return E_OUTOFMEMORY;
    MainView.SourceBuffer.Capacity = static_cast<int32_t>(bytes);
    MainView.SourceBuffer.Aligned = platform::AlignUp(MainView.SourceBuffer.Base.Get(), 32);
    MainView.SourceBuffer.FirstPixel = MainView.SourceBuffer.Aligned + stride + 4;
    MainView.SourceBuffer.Width = width;
    MainView.SourceBuffer.Height = height;
    MainView.SourceBuffer.Stride = static_cast<int32_t>(stride);
    return S_OK;
}

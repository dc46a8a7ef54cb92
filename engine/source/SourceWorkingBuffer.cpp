// The padded working picture: committed anew, sized exactly, for every import, so that it
// never holds a border or pixels of an earlier source.
#include "base/BufferSizes.h"
#include "engine/CPicture.h"
#include "platform/VirtualMemory.h"

HRESULT CPicture::CommitSourceBuffer(int32_t width, int32_t height) {
    MainView.SourceBuffer = {};
    const PaddedSize size = PaddedSizeOf(width, height);
    if (!size.Accepted) return E_OUTOFMEMORY;
    MainView.SourceBuffer.Base =
        platform::VirtualBlock::Allocate(static_cast<size_t>(size.BlockBytes));
    if (!MainView.SourceBuffer.Base) return E_OUTOFMEMORY;
    MainView.SourceBuffer.Capacity = static_cast<int32_t>(size.BlockBytes);
    MainView.SourceBuffer.Aligned = platform::AlignUp(MainView.SourceBuffer.Base.Get(), 32);
    MainView.SourceBuffer.Width = width;
    MainView.SourceBuffer.Height = height;
    return S_OK;
}

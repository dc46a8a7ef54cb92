// The three loads of a saved state: a whole document from the host's text or from a file,
// and a PictureList from under a node of the host's own document. Each first makes sure the
// document can be used, so that a refused one changes nothing; only then is the engine
// reset (buffers, source-region and motion keys; the parameter records stay) and the
// document read through the host's own operations.
//
// The whole-document loads stop the preload thread before the reset, which frees the frames
// it decodes, and start it again at the end for an image sequence.
#include <string>

#include "base/AllocationGuard.h"
#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "platform/Path.h"
#include "xml/PiPXMLManager.h"
#include "xml/StateDocument.h"

namespace {

void ResetForDocument(CPicture& p) {
    p.ReleaseBuffers();
    p.ClearSourceRegionKeyframes();
    p.ClearMotionKeysOfMode(0);
    p.ClearMotionKeysOfMode(1);
    p.ClearMotionKeysOfMode(2);
}

// `read` is the reading's result: S_OK when the engine took the document's full-frame state,
// which then stands until the next change.
void FinishDocument(CPicture& p, HRESULT read) {
    p.KeyColorAtLoad = p.ChromaKeyAndMask.ColorKey;
    p.Picture.PosType = static_cast<int32_t>(state::kWorkingPosType);
    if (read == S_OK) p.SettingsChanged = 0;
}

}  // namespace

HRESULT CPicture::LoadXml(const WCHAR* xmlText) {
    if (!xmlText) return E_INVALIDARG;
    PiPXMLManager manager(this);
    const HRESULT hr = manager.LoadFromString(xmlText);
    if (FAILED(hr)) return hr;
    StopPreload();
    ResetForDocument(*this);
    const HRESULT read = GuardAllocation([&] { return manager.ReadDocument(); });
    FinishDocument(*this, read);
    StartPreloadIfNeeded();
    return FAILED(read) ? read : S_OK;
}

HRESULT CPicture::LoadXmlFile(const WCHAR* path) {
    if (!path || path[0] == 0) return E_INVALIDARG;
    PiPXMLManager manager(this);
    const HRESULT hr = manager.LoadFromFile(path);
    if (FAILED(hr)) return hr;
    // The file was read, so its path fits.
    const std::u16string_view file = *PathArgument(path);
    // Names in the document resolve against the file's own folder, wherever it was saved.
    const std::u16string folder = platform::SplitPath(platform::FullPath(file)).folder;
    StopPreload();
    if (!folder.empty()) SetReferencePath(folder.c_str());
    ResetForDocument(*this);
    ReferencePathSync = 0;
    const HRESULT read = GuardAllocation([&] { return manager.ReadDocument(); });
    ReferencePathSync = 1;
    if (SUCCEEDED(read) && !folder.empty()) SetReferencePath(folder.c_str());
    FinishDocument(*this, read);
    StartPreloadIfNeeded();
    return FAILED(read) ? read : S_OK;
}

HRESULT CPicture::ImportXmlNode(IXMLDOMNode* parent) {
    if (!parent) return E_POINTER;
    PiPXMLManager manager(this);
    const HRESULT hr = manager.CheckPictureList(parent);
    if (FAILED(hr)) return hr;
    ReleaseBuffers();
    ClearSourceRegionKeyframes();
    ClearMotionKeyframes();
    const HRESULT read = GuardAllocation([&] {
        manager.ReadPictureList(parent);
        return manager.RanShort() ? E_OUTOFMEMORY : S_OK;
    });
    KeyColorAtLoad = ChromaKeyAndMask.ColorKey;
    return read;
}

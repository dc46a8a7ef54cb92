// A whole state document loaded: parsed and checked before anything of the engine changes,
// then read. The reference path it names is taken only while the engine lets documents set
// it, and only when it fits: a longer one would leave relative names resolving against
// whatever the current folder is.
//
// A shortage anywhere in the reading (a node not handed out, a setter out of memory) makes
// the load E_OUTOFMEMORY: the engine then holds only part of the document.
#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "xml/PiPXMLManager.h"
#include "xml/StateDocument.h"

HRESULT PiPXMLManager::LoadFromString(const WCHAR* xmlText) {
    if (!Owner) return E_FAIL;
    const HRESULT hr = LoadString(xmlText);
    // Only a shortage is told apart; a document that cannot be parsed is simply unusable.
    if (hr != S_OK) return ShortageOrFail(hr);
    return CheckPictureList(SelectSingleNode(state::kRoot).get());
}

HRESULT PiPXMLManager::LoadFromFile(const WCHAR* path) {
    if (!Owner) return E_FAIL;
    const HRESULT hr = LoadFile(path);
    if (hr != S_OK) return ShortageOrFail(hr);
    return CheckPictureList(SelectSingleNode(state::kRoot).get());
}

HRESULT PiPXMLManager::CheckPictureList(IXMLDOMNode* parent) {
    if (!Owner || !parent) return E_FAIL;
    const xml::NodeRef list = SelectChild(parent, state::kPictureList);
    if (!list) return E_FAIL;
    const xml::NodeRef picture = SelectChild(list.get(), state::kMetaPicture);
    const bool within = !picture || !Owner->LoadMotionKeys ||
                        KeyListsWithinLimit(picture.get(), ReadPictureHeader(picture.get()));
    // A list counted short of memory may hold more keys than the limit.
    if (RanShort()) return E_OUTOFMEMORY;
    return within ? S_OK : E_FAIL;
}

HRESULT PiPXMLManager::ReadDocument() {
    const xml::NodeRef root = SelectSingleNode(state::kRoot);
    if (!Owner || !root) return RanShort() ? E_OUTOFMEMORY : E_FAIL;
    CPicture& p = *Owner;
    SelectAttributes(root.get());
    float version = 0.0f;
    GetAttribute(state::kVersion, &version);
    ReleaseAttributes();
    p.SetDocumentVersion(version);

    const xml::NodeRef header = SelectChild(root.get(), state::kHeader);
    const xml::NodeRef extension = SelectChild(header.get(), state::kExtension);
    if (p.ReferencePathSync == 1 && extension) {
        SelectAttributes(extension.get());
        WCHAR path[MAX_PATH_UNITS];
        uint32_t length = 0;
        if (SUCCEEDED(GetAttribute(state::kReferencePath, nullptr, &length)) && length != 0 &&
            length < MAX_PATH_UNITS) {
            uint32_t capacity = MAX_PATH_UNITS;
            if (SUCCEEDED(GetAttribute(state::kReferencePath, path, &capacity)))
                NoteShortage(p.SetReferencePath(path));
        }
        ReleaseAttributes();
    }

    ReadPictureList(root.get());

    const xml::NodeRef state = SelectChild(root.get(), state::kState);
    HRESULT taken = S_FALSE;
    if (state) {
        SelectAttributes(state.get());
        unsigned fullState = 0;
        GetAttribute(state::kFullState, &fullState);
        ReleaseAttributes();
        taken = p.SetFullState(fullState);
    }
    return RanShort() ? E_OUTOFMEMORY : taken;
}

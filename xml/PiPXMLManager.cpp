/*
 * Builds the state document from the root down in the manager's own DOM, then hands it out as a
 * file or as bytes. Both saves run BuildDocument first, which stops at the first step that fails.
 * Attributes go to the element selected last, so each SelectAttributes has to come right before
 * the writes meant for its element. A manager serves one save, since the root needs a document
 * that is still empty.
 */
#include "xml/PiPXMLManager.h"

#include <cstring>
#include <vector>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/TrackSelect.h"
#include "platform/WideString.h"
#include "xml/KeyTimeText.h"
#include "xml/LegacyPositionType.h"
#include "xml/NodeShortage.h"
#include "xml/StateDocument.h"

HRESULT PiPXMLManager::Append(IXMLDOMNode* parent, const char* name, xml::NodeRef* child) {
    *child = AppendElement(parent, name);
    if (*child) return S_OK;
    return xml::AppendRanShort(parent) ? E_OUTOFMEMORY : E_FAIL;
}

HRESULT PiPXMLManager::AppendKey(IXMLDOMNode* list, const char* name, int index, float t,
                                 xml::NodeRef* key) {
    HRESULT hr = Append(list, name, key);
    if (FAILED(hr)) return hr;
    // The selection outlives this call: WriteKeyList adds the key's other attributes to the same
    // element and then releases it, after a failure too.
    SelectAttributes(key->get());
    hr = SetAttribute(state::kIndex, index);
    return SUCCEEDED(hr) ? SetAttribute(state::kKeyframe, t) : hr;
}

HRESULT PiPXMLManager::CheckWritable() const {
    const CPicture& p = *Owner;
    // One clash in any checked list is enough to fail: keys at 0.1234561 and 0.1234564 are two
    // entries in the map, but both would be written as 0.123456.
    bool distinct = xml::KeyTimesStayDistinct(p.SourceRegionKeys.Keys);
    const uint32_t legacy = LegacyPositionType(p.MotionKeys.Keys, p.MainView.Position);
    // Of the two legacy maps only the one matching the chosen type is checked.
    distinct &= legacy == state::kLegacyCentred ? xml::KeyTimesStayDistinct(p.Motion1Keys.Keys)
                                                : xml::KeyTimesStayDistinct(p.Motion2Keys.Keys);
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        distinct &= xml::KeyTimesStayDistinct(KeyTrackOf<T>(p).Keys);
    });
    distinct &= xml::KeyTimesStayDistinct(p.MotionKeys.Keys);
    if (!distinct) return E_FAIL;
    // The reader splits AnimationImgList at every ", ".
    if (p.MainView.Source.Type == SourceImageSequence)
        for (const std::u16string& name : p.SelectedFiles)
            if (name.find(state::kSequenceNameEnd) != std::u16string::npos) return E_INVALIDARG;
    return S_OK;
}

HRESULT PiPXMLManager::BuildDocument() {
    if (!Owner) return E_FAIL;
    // The manager's document is empty until here, so only a shortage keeps the root out.
    xml::NodeRef root = CreateRootElement(state::kRoot);
    if (!root) return E_OUTOFMEMORY;
    SelectAttributes(root.get());
    HRESULT hr = SetAttribute(state::kVersion, state::kDocumentVersion);
    if (FAILED(hr)) return hr;

    xml::NodeRef header, information;
    if (FAILED(hr = Append(root.get(), state::kHeader, &header))) return hr;
    if (FAILED(hr = Append(header.get(), state::kInformation, &information))) return hr;
    SelectAttributes(information.get());
    if (FAILED(hr = SetAttribute(state::kCreator, state::kCreatorText))) return hr;
    if (Owner->ReferencePath[0] != 0) {
        xml::NodeRef extension;
        if (FAILED(hr = Append(header.get(), state::kExtension, &extension))) return hr;
        SelectAttributes(extension.get());
        const std::u16string path(platform::WideView(Owner->ReferencePath, MAX_PATH_UNITS));
        if (FAILED(hr = SetAttribute(state::kReferencePath, path.c_str()))) return hr;
    }

    if (FAILED(hr = WritePictureList(root.get()))) return hr;

    xml::NodeRef fullState;
    if (FAILED(hr = Append(root.get(), state::kState, &fullState))) return hr;
    SelectAttributes(fullState.get());
    hr = SetAttribute(state::kFullState, static_cast<int>(Owner->CheckFullFrame()));
    ReleaseAttributes();
    return hr;
}

HRESULT PiPXMLManager::SaveToFile(const WCHAR* path) {
    // The path is not touched until the document is complete, so a failed build leaves a file
    // already there as it was.
    const HRESULT hr = BuildDocument();
    if (FAILED(hr)) return hr;
    return SaveFile(path);
}

HRESULT PiPXMLManager::SaveToBuffer(BYTE* buffer, uint32_t* byteCount) {
    if (!byteCount) return E_INVALIDARG;
    HRESULT hr = BuildDocument();
    if (FAILED(hr)) return hr;
    std::vector<unsigned char> bytes;
    if (FAILED(hr = SaveToMemory(&bytes))) return hr;
    // The order mark's two bytes make room for the closing NUL.
    const auto size = static_cast<uint32_t>(bytes.size());
    // The size is known only after a full build, so asking for it costs as much as saving.
    if (*byteCount == 0) {
        *byteCount = size;
        return S_OK;
    }
    if (!buffer || *byteCount < size) return E_INVALIDARG;
    // For 100 UTF-16 units `size` is 202: 200 bytes of text are copied from behind the mark, and
    // the NUL takes bytes 200 and 201.
    std::memcpy(buffer, bytes.data() + 2, size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    *byteCount = size;
    return S_OK;
}

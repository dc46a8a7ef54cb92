// The PictureList element: every parameter record through its getter, the source and its
// region keys, the position records and, through the motion-list writer, the keys.
#include <map>
#include <string>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "xml/AttributeWrite.h"
#include "xml/LegacyPositionType.h"
#include "xml/PiPXMLManager.h"
#include "xml/SequenceNameList.h"

namespace {

// The getter's result is dropped, so the record is value-initialised first: fields a getter leaves
// untouched still hold defined values when written.
template <typename R>
R ReadRecord(CPicture& p, HRESULT (CPicture::*get)(R*)) {
    R record{};
    (p.*get)(&record);
    return record;
}

}  // namespace

// Names and order come from the same RecordElement table that ReadRecordElement walks, so the
// writer and the reader agree on them.
template <typename R>
HRESULT PiPXMLManager::WriteRecord(IXMLDOMNode* parent, const R& record) {
    using E = state::RecordElement<R>;
    xml::NodeRef list, element;
    HRESULT hr = S_OK;
    // MetaReflection has a null kList, so its element goes directly under the given parent.
    if (E::kList != nullptr) {
        if (FAILED(hr = Append(parent, E::kList, &list))) return hr;
        parent = list.get();
    }
    if (FAILED(hr = Append(parent, E::kElement, &element))) return hr;
    SelectAttributes(element.get());
    hr = xml::WriteTable(*this, E::kAttributes, record);
    // Runs before hr is returned, so that a failed table write ends the selection too.
    ReleaseAttributes();
    return hr;
}

// Writes the header attributes, then the child elements in the order ReadPictureList applies them.
// The first failure ends the work and is returned; elements already appended under parent are not
// removed here.
HRESULT PiPXMLManager::WritePictureList(IXMLDOMNode* parent) {
    if (!Owner) return E_FAIL;
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    CPicture& p = *Owner;

    xml::NodeRef list, picture;
    if (FAILED(hr = Append(parent, state::kPictureList, &list))) return hr;
    if (FAILED(hr = Append(list.get(), state::kMetaPicture, &picture))) return hr;
    MetaPicture record{2, 1};
    p.GetPosType(&record);
    // Chosen once from the whole-motion keys and the current position, because the PosType
    // attribute and the legacy lists must name the same type. With 1, PosType is 1 and
    // Position2List and Motion2List go out beside the working lists.
    const uint32_t legacy =
        LegacyPositionType(p.MotionKeys.Keys, ReadRecord(p, &CPicture::GetPosition));
    SelectAttributes(picture.get());
    // The version written is 10, above the reader's limits of 6 and 7: ReadPictureHeader then
    // ignores PosType, and the position comes from the type 2 lists.
    hr = SetAttribute(state::kVersion, state::kDocumentVersion);
    if (SUCCEEDED(hr)) hr = SetAttribute(state::kPosType, static_cast<int>(legacy));
    if (SUCCEEDED(hr)) hr = SetAttribute(state::kInterpolation, record.Interpolation);
    ReleaseAttributes();

    IXMLDOMNode* const at = picture.get();
    // Holds hr by reference: once a step fails, the later lambdas are not called, and their
    // getters do not run either.
    const auto then = [&](auto&& step) {
        if (SUCCEEDED(hr)) hr = step();
    };
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetS3DDistance)); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetReflection)); });
    then([&] { return WriteSourceList(at); });
    then([&] { return WriteSourceRegion(at); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetShape)); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetFace)); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetBorder)); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetShadow)); });
    then([&] { return WritePositionList(at, legacy); });
    then([&] { return WritePositionList(at, state::kWorkingPosType); });
    then([&] { return WriteMotionLists(at, legacy); });
    then([&] { return WriteMotionLists(at, state::kWorkingPosType); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetMotionBlur)); });
    then([&] { return WriteRecord(at, ReadRecord(p, &CPicture::GetOutput)); });
    return hr;
}

// Appends its elements itself instead of through WriteRecord, as the sequence attributes join the
// same element and the colour or buffer record is nested under it.
HRESULT PiPXMLManager::WriteSourceList(IXMLDOMNode* picture) {
    using E = state::RecordElement<MetaSource>;
    CPicture& p = *Owner;
    xml::NodeRef list, source;
    HRESULT hr = S_OK;
    if (FAILED(hr = Append(picture, E::kList, &list))) return hr;
    if (FAILED(hr = Append(list.get(), E::kElement, &source))) return hr;
    const MetaSource record = ReadRecord(p, &CPicture::GetSource);
    SelectAttributes(source.get());
    hr = xml::WriteTable(*this, E::kAttributes, record);
    // Count and names are written only for a sequence with selected files. ReadSequenceNames takes
    // a missing count as no sequence and releases the animation frames.
    if (SUCCEEDED(hr) && record.Type == SourceImageSequence && !p.SelectedFiles.empty()) {
        hr = SetAttribute(state::kAnimationImgCount, static_cast<int>(p.SelectedFiles.size()));
        if (SUCCEEDED(hr))
            hr = SetAttribute(state::kAnimationImgList,
                              xml::JoinSequenceNames(p.SelectedFiles).c_str());
    }
    // Must precede the nested WriteRecord, which selects the attributes of its own element.
    ReleaseAttributes();
    if (FAILED(hr)) return hr;
    if (record.Type == SourceHostBuffer)
        return WriteRecord(source.get(), ReadRecord(p, &CPicture::GetBufferSource));
    if (record.Type == SourceColour)
        return WriteRecord(source.get(), ReadRecord(p, &CPicture::GetColorSource));
    return S_OK;
}

HRESULT PiPXMLManager::WriteSourceRegion(IXMLDOMNode* picture) {
    using E = state::RecordElement<MetaSourceRegion>;
    CPicture& p = *Owner;
    HRESULT hr = S_OK;
    // A disabled region leaves no SourceRegion element, so a load keeps the engine's region. The
    // key list below is appended even without keys.
    if (p.MainView.Region.Enabled) {
        hr = WriteRecord(picture, ReadRecord(p, &CPicture::GetSourceRegion));
        if (FAILED(hr)) return hr;
    }
    xml::NodeRef list;
    if (FAILED(hr = Append(picture, state::kSourceRegionList, &list))) return hr;
    // A copy, walked without the engine's cursor, which stays where the host left it.
    const std::map<float, MetaSourceRegion> keys = p.SourceRegionKeys.Keys;
    // The map yields ascending times: keys at 0 and 0.5 get Index 1 and 2.
    int index = 1;
    for (const auto& [t, region] : keys) {
        xml::NodeRef element;
        hr = AppendKey(list.get(), E::kElement, index++, t, &element);
        if (SUCCEEDED(hr)) hr = xml::WriteTable(*this, E::kAttributes, region);
        ReleaseAttributes();
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

HRESULT PiPXMLManager::WritePositionList(IXMLDOMNode* picture, uint32_t posType) {
    CPicture& p = *Owner;
    if (posType == state::kLegacyCentred)
        return WriteRecord(picture, ReadRecord(p, &CPicture::GetPosition1));
    if (posType == state::kLegacyCorners)
        return WriteRecord(picture, ReadRecord(p, &CPicture::GetPosition2));
    return WriteRecord(picture, ReadRecord(p, &CPicture::GetPosition));
}

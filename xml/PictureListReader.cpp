// The PictureList element read back: every record goes to the engine through the setter the
// host would call, in the writer's order, so that a later record sees what an earlier one
// set. A record whose element is missing keeps the engine's value, except the motion blur,
// which a document without its list switches off.
//
// A setter's refusal of a record is the document's loss, and the rest is read as usual; a
// setter that runs out of memory is noted (NoteShortage), so that the load reports the
// shortage instead of success with the record missing.
#include <string>
#include <vector>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "xml/AttributeRead.h"
#include "xml/PiPXMLManager.h"
#include "xml/SequenceNameList.h"

namespace {

// Documents before this version keep their position in one of the legacy types.
constexpr float kWorkingPositionVersion = 6.0f;
// From this version on the effect tracks are stored apart from the whole-motion keys.
constexpr float kEffectTrackVersion = 7.0f;

}  // namespace

template <typename R>
xml::NodeRef PiPXMLManager::ReadRecordElement(IXMLDOMNode* parent, R* record) {
    using E = state::RecordElement<R>;
    xml::NodeRef list;
    if (E::kList != nullptr) {
        list = SelectChild(parent, E::kList);
        if (!list) return nullptr;
        parent = list.get();
    }
    xml::NodeRef element = SelectChild(parent, E::kElement);
    if (!element) return nullptr;
    SelectAttributes(element.get());
    xml::ReadTable(*this, E::kAttributes, record);
    ReleaseAttributes();
    return element;
}

PiPXMLManager::PictureHeader PiPXMLManager::ReadPictureHeader(IXMLDOMNode* picture) {
    PictureHeader header{0.0f, state::kWorkingPosType, 0};
    SelectAttributes(picture);
    GetAttribute(state::kVersion, &header.Version);
    if (header.Version < kWorkingPositionVersion) {
        header.PosType = 0;
        xml::ReadValue<state::Kind::Unsigned>(*this, state::kPosType, &header.PosType);
    }
    xml::ReadValue<state::Kind::Int>(*this, state::kInterpolation, &header.Interpolation);
    ReleaseAttributes();
    return header;
}

void PiPXMLManager::ReadPictureList(IXMLDOMNode* parent) {
    xml::NodeRef list = SelectChild(parent, state::kPictureList);
    if (!Owner || !list) return;
    xml::NodeRef element = SelectChild(list.get(), state::kMetaPicture);
    if (!element) return;
    CPicture& p = *Owner;
    IXMLDOMNode* const picture = element.get();

    const PictureHeader header = ReadPictureHeader(picture);
    PictureVersion = header.Version;
    // The engine works in its own position type whatever it is given; the legacy type only
    // says which lists hold the position.
    MetaPicture pictureRecord{static_cast<int32_t>(state::kWorkingPosType), header.Interpolation};
    NoteShortage(p.SetPosType(&pictureRecord));

    MetaS3D stereo{};
    if (ReadRecordElement(picture, &stereo))
        NoteShortage(p.SetS3DDistanceType(stereo.DistanceType));
    MetaReflection reflection{};
    if (ReadRecordElement(picture, &reflection)) NoteShortage(p.SetReflection(&reflection));
    ReadSourceList(picture);
    ReadSourceRegion(picture);
    ReadEffectRecords(picture);
    ReadPositionList(picture, header.PosType);
    if (p.LoadMotionKeys)
        ReadMotionLists(picture, header.PosType, header.Version >= kEffectTrackVersion);
    ReadMotionBlurAndOutput(picture);
    NoteShortage(p.SetPosType(&pictureRecord));
}

void PiPXMLManager::ReadSourceList(IXMLDOMNode* picture) {
    CPicture& p = *Owner;
    MetaSource source{};
    source.Type = SourceColour;
    source.ShowShadowBorderColorKey = 1;
    source.AnimationDuration = 15000;
    const xml::NodeRef element = ReadRecordElement(picture, &source);
    if (!element) return;
    NoteShortage(p.SetSource(&source));
    SelectAttributes(element.get());
    ReadSequenceNames(source);
    ReleaseAttributes();
    if (source.Type == SourceColour) {
        MetaColorSource colour{};
        if (ReadRecordElement(element.get(), &colour)) NoteShortage(p.SetColorSource(&colour));
    } else if (source.Type == SourceHostBuffer) {
        MetaBufferSource buffer{};  // the pixels stay the host's to hand over
        if (ReadRecordElement(element.get(), &buffer)) NoteShortage(p.SetBufferSource(&buffer));
    }
}

void PiPXMLManager::ReadSequenceNames(const MetaSource& source) {
    CPicture& p = *Owner;
    int32_t count = 0;
    if (source.Type != SourceImageSequence ||
        !xml::ReadValue<state::Kind::Int>(*this, state::kAnimationImgCount, &count)) {
        NoteShortage(p.ReleaseAnimationFrames());
        return;
    }
    if (count <= 0) return;
    {
        // A sequence the host selected before loading stays: it may have moved it on purpose.
        CAutoLock hold(&p.FrameCacheLock);
        if (!p.SelectedFiles.empty()) return;
    }
    uint32_t length = 0;
    if (FAILED(GetAttribute(state::kAnimationImgList, nullptr, &length))) return;
    std::u16string text(length + size_t{1}, u'\0');
    uint32_t capacity = length + 1;
    if (FAILED(GetAttribute(state::kAnimationImgList, text.data(), &capacity))) return;
    text.resize(capacity);
    const std::vector<std::u16string> names =
        xml::SplitSequenceNames(text, static_cast<size_t>(count));
    if (names.empty()) return;
    std::vector<const WCHAR*> paths;
    paths.reserve(names.size());
    for (const std::u16string& name : names) paths.push_back(name.c_str());
    NoteShortage(p.RestoreAnimationImageList(static_cast<uint32_t>(paths.size()), paths.data()));
}

void PiPXMLManager::ReadSourceRegion(IXMLDOMNode* picture) {
    using E = state::RecordElement<MetaSourceRegion>;
    CPicture& p = *Owner;
    MetaSourceRegion region{};
    if (ReadRecordElement(picture, &region)) NoteShortage(p.SetSourceRegion(&region));
    const xml::NodeRef list = SelectChild(picture, state::kSourceRegionList);
    if (!list) return;
    for (IXMLDOMNode* element : SelectNodes(list.get(), E::kElement)) {
        SelectAttributes(element);
        float t = 0.0f;
        GetAttribute(state::kKeyframe, &t);
        MetaSourceRegion key{};
        xml::ReadTable(*this, E::kAttributes, &key);
        ReleaseAttributes();
        NoteShortage(p.AddSourceRegionKeyframe(t, &key));
    }
}

void PiPXMLManager::ReadEffectRecords(IXMLDOMNode* picture) {
    CPicture& p = *Owner;
    // A shape element's missing fields take the new engine's values, except the mask's
    // stretch mode: documents that do not name one stretch their mask.
    MetaShape shape = DefaultShape();
    shape.MaskStretchMode = 0;
    if (ReadRecordElement(picture, &shape)) NoteShortage(p.SetShape(&shape));

    MetaFace face{};  // a missing blending colour is black
    if (ReadRecordElement(picture, &face)) NoteShortage(p.SetFace(&face));

    using Border = state::RecordElement<MetaBorder>;
    MetaBorder border{};
    border.BorderType = 1;
    if (const xml::NodeRef element = ReadRecordElement(picture, &border)) {
        // Documents from before the colour count was stored: two colours make a gradient.
        SelectAttributes(element.get());
        int32_t count = 0;
        if (!xml::ReadValue<state::Kind::Int>(
                *this, xml::NameOf(Border::kAttributes, &MetaBorder::GradColorNum), &count))
            border.GradColorNum = border.Color1 != border.Color2 ? 1 : 0;
        ReleaseAttributes();
        NoteShortage(p.SetBorder(&border));
    }

    MetaShadow shadow{};
    if (ReadRecordElement(picture, &shadow)) NoteShortage(p.SetShadow(&shadow));
}

void PiPXMLManager::ReadPositionList(IXMLDOMNode* picture, uint32_t posType) {
    CPicture& p = *Owner;
    MetaPosition position{};
    if (posType == state::kLegacyCentred) {
        MetaPosition1 legacy{};
        if (!ReadRecordElement(picture, &legacy)) return;
        NoteShortage(p.SetPosition1(&legacy));
        CPicture::ConvertPosition1ToPosition(&legacy, &position);
    } else if (posType == state::kLegacyCorners) {
        MetaPosition2 legacy{};
        if (!ReadRecordElement(picture, &legacy)) return;
        NoteShortage(p.SetPosition2(&legacy));
        CPicture::ConvertPosition2ToPosition(&legacy, &position);
    } else if (posType == state::kWorkingPosType) {
        if (!ReadRecordElement(picture, &position)) return;
    } else {
        return;
    }
    NoteShortage(p.SetPosition(&position));
}

void PiPXMLManager::ReadMotionBlurAndOutput(IXMLDOMNode* picture) {
    CPicture& p = *Owner;
    if (!SelectChild(picture, state::RecordElement<MetaMotionBlur>::kList)) {
        const MetaMotionBlur off{0, 1.0f, 16};
        NoteShortage(p.SetMotionBlur(&off));
    } else {
        MetaMotionBlur blur{};
        p.GetMotionBlur(&blur);
        if (ReadRecordElement(picture, &blur)) NoteShortage(p.SetMotionBlur(&blur));
    }

    MetaOutput output{};
    p.GetOutput(&output);
    const MetaOutput host = output;
    if (!ReadRecordElement(picture, &output)) return;
    // The output's size and shape are the host's: a document does not move them.
    output.OutputAspectRatioX = host.OutputAspectRatioX;
    output.OutputAspectRatioY = host.OutputAspectRatioY;
    NoteShortage(p.SetOutput(&output));
}

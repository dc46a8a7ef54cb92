// The state document of one engine (xml/StateDocument.h) on top of XMLHelper. A save
// operation makes one manager on the stack, which owns a fresh document, writes the
// engine's state into it or under a host's node, and is gone when the operation returns.
//
// Writing reads the engine only: its records through the getters, its key maps through
// copies, so that neither an enumeration cursor nor a key moves. Before anything is written
// every key list is checked to keep its times distinct through their six-decimal texts,
// and the image-sequence names to survive their ", " separator; a failed check writes
// nothing. Any element or attribute that cannot be written fails the whole write, so a
// document never silently lacks a value.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "keyframes/MotionKeyframe.h"
#include "xml/XMLHelper.h"

class CPicture;

class PiPXMLManager final : public XMLHelper {
public:
    // `owner` is borrowed; every operation fails with E_FAIL when it is null.
    explicit PiPXMLManager(CPicture* owner) : Owner(owner) {}

    // The whole document, written atomically to `path`.
    HRESULT SaveToFile(const WCHAR* path);
    // The whole document as UTF-16LE text without the byte-order mark and with a closing
    // NUL, in S bytes: a count of 0 asks for S; a buffer of at least S bytes is filled and
    // the count set to S; a smaller or null buffer gives E_INVALIDARG and changes nothing.
    HRESULT SaveToBuffer(BYTE* buffer, uint32_t* byteCount);
    // PictureList and everything below it as the last child of `parent`.
    HRESULT WritePictureList(IXMLDOMNode* parent);

private:
    HRESULT BuildDocument();
    HRESULT CheckWritable() const;
    HRESULT WriteSourceList(IXMLDOMNode* picture);
    HRESULT WriteSourceRegion(IXMLDOMNode* picture);
    HRESULT WritePositionList(IXMLDOMNode* picture, uint32_t posType);
    HRESULT WriteMotionLists(IXMLDOMNode* picture, uint32_t posType);
    template <typename T>
    HRESULT WriteKeyList(IXMLDOMNode* picture);
    template <typename T>
    HRESULT WriteInterpolation(const MotionKeyframe<T>& key);
    // The list element (when the record has one) and the record's element under `parent`.
    template <typename R>
    HRESULT WriteRecord(IXMLDOMNode* parent, const R& record);
    // `name` under `parent`; E_FAIL when it cannot be made.
    HRESULT Append(IXMLDOMNode* parent, const char* name, xml::NodeRef* child);
    // A keyframe element under `list`, selected, with its Index and Keyframe written.
    HRESULT AppendKey(IXMLDOMNode* list, const char* name, int index, float t, xml::NodeRef* key);

    CPicture* Owner;
};

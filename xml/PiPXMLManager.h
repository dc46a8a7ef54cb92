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
//
// Loading first parses the whole document and checks that it can be used, touching nothing
// of the engine; only then does the caller reset the engine and let the manager hand every
// record and key to it through the operations the host uses itself.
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

    // Parse a whole document and check it: E_FAIL unless it parses, its root is CPicture and
    // CheckPictureList accepts the root. The engine is not touched.
    HRESULT LoadFromString(const WCHAR* xmlText);
    HRESULT LoadFromFile(const WCHAR* path);
    // E_FAIL unless `parent` has a PictureList whose keyframe lists, as far as they are
    // read, stay within the key limit.
    HRESULT CheckPictureList(IXMLDOMNode* parent);
    // After a successful load: the document's version and reference path, its picture list
    // and its full-frame state go to the engine. S_OK when the engine took the stored state,
    // S_FALSE when the document has none it could take.
    HRESULT ReadDocument();
    // Everything below the checked PictureList of `parent`, handed to the engine.
    void ReadPictureList(IXMLDOMNode* parent);

    // The MetaPicture Version of the document read last; it decides the legacy rules.
    float PictureVersion = 0.0f;

private:
    // What MetaPicture says about how the rest is read.
    struct PictureHeader {
        float Version;
        uint32_t PosType;  // the legacy type below version 6, else the working type
        int32_t Interpolation;
    };
    PictureHeader ReadPictureHeader(IXMLDOMNode* picture);
    void ReadSourceList(IXMLDOMNode* picture);
    void ReadSequenceNames(const MetaSource& source);
    void ReadSourceRegion(IXMLDOMNode* picture);
    void ReadEffectRecords(IXMLDOMNode* picture);
    void ReadPositionList(IXMLDOMNode* picture, uint32_t posType);
    void ReadMotionBlurAndOutput(IXMLDOMNode* picture);
    bool KeyListsWithinLimit(IXMLDOMNode* picture, const PictureHeader& header);
    void ReadMotionLists(IXMLDOMNode* picture, uint32_t posType, bool version7);
    // False when the list is missing.
    template <typename T>
    bool ReadWholeMotionList(IXMLDOMNode* picture, bool version7);
    template <typename T>
    void ReadTrackList(IXMLDOMNode* list);
    template <typename T>
    void ReadInterpolation(MotionKeyframe<T>* key);
    // The first record element of R's list under `parent` read into *record, whose fields
    // stand for missing attributes; the element, or null when there is none.
    template <typename R>
    xml::NodeRef ReadRecordElement(IXMLDOMNode* parent, R* record);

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
    // `name` under `parent`; E_OUTOFMEMORY when memory ran out, E_FAIL when the parent
    // cannot take it.
    HRESULT Append(IXMLDOMNode* parent, const char* name, xml::NodeRef* child);
    // A keyframe element under `list`, selected, with its Index and Keyframe written.
    HRESULT AppendKey(IXMLDOMNode* list, const char* name, int index, float t, xml::NodeRef* key);

    CPicture* Owner;
};

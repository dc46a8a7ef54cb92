// XMLHelper is the engine's only door to XML. It owns one pugixml document, which it loads
// from a file or from the interface's UTF-16 text and saves to a file or to memory, and it
// reaches elements, its own and those of a host's document alike, through IXMLDOMNode.
//
// Attributes are read and written on one selected element: SelectAttributes chooses it, and
// ReleaseAttributes, CreateRootElement and AppendElement end the choice, so that a writer
// never lands on an element it was not pointed at. The selected element is borrowed and must
// outlive its selection. Names are ASCII constants; every value is spelt as AttributeText.h
// says, whatever the locale. No operation lets an exception out.
//
// A lookup that could not hand out an element that is there, or a text read that ran out of
// memory, reads as a missing one, and the helper remembers the shortage (RanShort): a
// reader checks it at the end, so that a document read in part is never taken for all of it.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "VOM_Picture.h"
#include "xml/NodeRef.h"

class XMLHelper {
public:
    XMLHelper() = default;
    XMLHelper(const XMLHelper&) = delete;
    XMLHelper& operator=(const XMLHelper&) = delete;

    // Both loads replace the document; a load that fails leaves it without elements. A file
    // (at most 64 MiB) must be a regular one; a text is read up to its NUL, within 32 Mi units.
    HRESULT LoadFile(const WCHAR* path);
    HRESULT LoadString(const WCHAR* xmlText);
    // The bytes of SaveToMemory, written atomically: on failure the previous file stays.
    HRESULT SaveFile(const WCHAR* path);
    // FF FE, then the declaration (version 1.0, encoding UTF-16) and the elements in UTF-16LE.
    // A document over the element or size bound of loading gives E_FAIL, a forbidden
    // character E_INVALIDARG; nothing is stored then.
    HRESULT SaveToMemory(std::vector<unsigned char>* bytes);

    // Lookups by bare element name, of direct children only; null when nothing matches.
    xml::NodeRef SelectSingleNode(const char* name);  // the root element, when so named
    xml::NodeRef SelectChild(IXMLDOMNode* node, const char* name);
    xml::ChildElements SelectNodes(IXMLDOMNode* node, const char* name);
    // The document's one root element; null when there is one already.
    xml::NodeRef CreateRootElement(const char* name);
    // A new last child of `parent`, made in the parent's own document.
    xml::NodeRef AppendElement(IXMLDOMNode* parent, const char* name);

    // Null gives E_FAIL and keeps the element selected before.
    HRESULT SelectAttributes(IXMLDOMNode* node);
    HRESULT ReleaseAttributes();

    // The readers give E_FAIL with no element selected or no such attribute, and E_INVALIDARG
    // for a text over 255 bytes; the output is then zero (or false).
    HRESULT GetAttribute(const char* name, int* value);
    HRESULT GetAttribute(const char* name, unsigned* value);
    HRESULT GetAttribute(const char* name, bool* value);
    HRESULT GetAttribute(const char* name, double* value);
    HRESULT GetAttribute(const char* name, float* value);
    // Two calls: a null buffer reports the length in UTF-16 units without the NUL; `*count`
    // holds the capacity with the NUL. A text that does not fit gives E_INVALIDARG and an empty
    // buffer; a missing attribute E_FAIL, an empty buffer and a count of 0.
    HRESULT GetAttribute(const char* name, WCHAR* buffer, uint32_t* count);

    // E_FAIL with no element selected; an existing attribute of the name is replaced. A wide
    // text holding a character XML 1.0 forbids (a control other than tab, LF and CR, a lone
    // surrogate, U+FFFE, U+FFFF) gives E_INVALIDARG; narrow text is UTF-8.
    HRESULT SetAttribute(const char* name, int value);
    HRESULT SetAttribute(const char* name, unsigned value);
    HRESULT SetAttribute(const char* name, bool value);
    HRESULT SetAttribute(const char* name, double value);
    HRESULT SetAttribute(const char* name, float value);
    HRESULT SetAttribute(const char* name, const char* value);
    HRESULT SetAttribute(const char* name, const WCHAR* value);

    // Whether memory ran out in a lookup or a read since the last load, or in a result
    // handed to NoteShortage.
    bool RanShort() const { return ranShort_; }
    // Remembers `hr` when it is E_OUTOFMEMORY.
    void NoteShortage(HRESULT hr) {
        if (hr == E_OUTOFMEMORY) ranShort_ = true;
    }

private:
    template <typename T>
    HRESULT ReadValue(const char* name, T* value);
    HRESULT WriteText(const char* name, const char* text);

    pugi::xml_document document_;
    IXMLDOMNode* attributes_ = nullptr;  // the selected element, borrowed
    bool ranShort_ = false;
};

// The four saves of the state document: to a file, to the host's buffer as UTF-16 text,
// and as a PictureList under a node of the host's own document. The file save and, unless
// told otherwise, the node save first derive the legacy position lists from the working
// state; the buffer save and the plain node save write the legacy lists as they stand.
#include "engine/CPicture.h"
#include "xml/PiPXMLManager.h"

HRESULT CPicture::SaveXmlToBuffer(BYTE* buffer, uint32_t* byteCount) {
    if (!byteCount) return E_INVALIDARG;
    PiPXMLManager manager(this);
    // Read unsigned: a capacity of 2^31 or more is a buffer to fill, not a size query.
    return manager.SaveToBuffer(buffer, byteCount);
}

HRESULT CPicture::SaveXmlFile(const WCHAR* path) {
    if (!path || path[0] == 0) return E_INVALIDARG;
    const HRESULT hr = SyncMotionModes();
    if (FAILED(hr)) return hr;
    PiPXMLManager manager(this);
    return manager.SaveToFile(path);
}

HRESULT CPicture::ExportXmlNode(IXMLDOMNode* parent) {
    if (!parent) return E_POINTER;
    PiPXMLManager manager(this);
    return manager.WritePictureList(parent);
}

HRESULT CPicture::ExportXmlNodeEx(IXMLDOMNode* parent, BOOL skipSync) {
    if (!parent) return E_POINTER;
    if (!skipSync) {
        const HRESULT hr = SyncMotionModes();
        if (FAILED(hr)) return hr;
    }
    return ExportXmlNode(parent);
}

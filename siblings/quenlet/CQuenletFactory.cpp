/*
 * Class factory for the decoder: CreateInstance builds a new object and lets that object's own
 * QueryInterface choose the interface handed out. The factory counts its own references and
 * deletes itself at zero, independently of the decoders it made.
 */
#include "CQuenletFactory.h"

#include <new>

#include "CQuenletDecoder.h"

namespace quenlet {
namespace {

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

}  // namespace

HRESULT CQuenletFactory::QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IClassFactory)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

uint32_t CQuenletFactory::AddRef() { return ++references_; }

uint32_t CQuenletFactory::Release() {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT CQuenletFactory::CreateInstance(IUnknown* outer, const GUID& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The caller's pointer is already null here, so both early returns below hand back no object.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* decoder = new (std::nothrow) CQuenletDecoder();
    if (decoder == nullptr) return E_OUTOFMEMORY;
    // The object starts with one reference, which QueryInterface adds to and Release drops;
    // an interface it lacks leaves it with none.
    const HRESULT hr = decoder->QueryInterface(iid, out);
    decoder->Release();
    return hr;
}

// Keeps no lock count: either argument succeeds and changes nothing.
HRESULT CQuenletFactory::LockServer(BOOL) { return S_OK; }

}  // namespace quenlet

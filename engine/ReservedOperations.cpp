// Operations kept only for the place they hold in the interface.
#include "engine/CPicture.h"

// The older position types are never the working type, so there is nothing to compute.
HRESULT CPicture::CalcMotionTangents() { return E_NOTIMPL; }

HRESULT CPicture::Reserved51() { return S_OK; }
HRESULT CPicture::Reserved52() { return S_OK; }
HRESULT CPicture::Reserved89(float) { return S_OK; }

void CPicture::SetLoadMotionKeys(BOOL enable) { LoadMotionKeys = static_cast<uint32_t>(enable); }

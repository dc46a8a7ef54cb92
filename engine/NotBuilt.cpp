// Operations whose subsystems are not built yet. Each answers E_NOTIMPL (or the neutral
// value of its result type) and changes nothing; an operation leaves this file when it
// is built.
#include <cstddef>

#include "engine/CPicture.h"

HRESULT CPicture::AddSourceRegionKeyframe(float, const MetaSourceRegion*) { return E_NOTIMPL; }
HRESULT CPicture::RemoveSourceRegionKeyframe(float) { return E_NOTIMPL; }
HRESULT CPicture::ClearSourceRegionKeyframes() { return E_NOTIMPL; }
uint32_t CPicture::GetSourceRegionKeyframeCount() { return 0; }
HRESULT CPicture::GetFirstSourceRegionKeyframe(float*, MetaSourceRegion*) { return E_NOTIMPL; }
HRESULT CPicture::GetNextSourceRegionKeyframe(float*, MetaSourceRegion*) { return E_NOTIMPL; }
HRESULT CPicture::ApplySourceRegionKeyframes(float) { return E_NOTIMPL; }
HRESULT CPicture::AddMotionKeyframe(float, const MetaPosition*, uint32_t, const uint32_t*, const EaseParams*, BOOL) { return E_NOTIMPL; }
HRESULT CPicture::RemoveMotionKeyframe(float, uint32_t) { return E_NOTIMPL; }
HRESULT CPicture::ClearMotionKeyframes() { return E_NOTIMPL; }
uint32_t CPicture::GetMotionKeyframeCount(uint32_t) { return 0; }
HRESULT CPicture::GetFirstMotionKeyframe(float*, void*, uint32_t) { return E_NOTIMPL; }
HRESULT CPicture::GetNextMotionKeyframe(float*, void*, uint32_t) { return E_NOTIMPL; }
HRESULT CPicture::LoadXml(const WCHAR*) { return E_NOTIMPL; }
HRESULT CPicture::SaveXmlToBuffer(BYTE*, uint32_t*) { return E_NOTIMPL; }
HRESULT CPicture::LoadXmlFile(const WCHAR*) { return E_NOTIMPL; }
HRESULT CPicture::SaveXmlFile(const WCHAR*) { return E_NOTIMPL; }
HRESULT CPicture::ImportXmlNode(IXMLDOMNode*) { return E_NOTIMPL; }
HRESULT CPicture::ExportXmlNode(IXMLDOMNode*) { return E_NOTIMPL; }
HRESULT CPicture::RenderFrame(BYTE*, float) { return E_NOTIMPL; }
HRESULT CPicture::GetPixelColor(const BYTE*, int32_t, int32_t, COLORREF*, int32_t, int32_t) { return E_NOTIMPL; }
HRESULT CPicture::PickKeyColor(const BYTE*, int32_t, int32_t, int32_t, COLORREF*, int32_t, int32_t) { return E_NOTIMPL; }
HRESULT CPicture::DetectBackgroundColor(const BYTE*, int32_t, int32_t, int32_t, COLORREF*, double*, int32_t*) { return E_NOTIMPL; }
int32_t CPicture::GetFullState() { return 0; }
HRESULT CPicture::GetMotionKeyframe(int32_t, float*, void*, uint32_t) { return E_NOTIMPL; }
int32_t CPicture::MeasureChromaKeyTime(int32_t) { return 0; }
HRESULT CPicture::RenderInstanceFrame(const BYTE*, BYTE*, float, int32_t) { return E_NOTIMPL; }
HRESULT CPicture::GetRenderParams(float, RenderParams*) { return E_NOTIMPL; }
float CPicture::GetMemoryUsage(IXMLDOMNode*, uint32_t) { return 0.0f; }
int32_t CPicture::GetHueOfColor(COLORREF) { return -1; }
HRESULT CPicture::GetMaxPictureSize(SIZE*) { return E_NOTIMPL; }
HRESULT CPicture::ClearEffectTracks(uint32_t) { return E_NOTIMPL; }
HRESULT CPicture::AddChromaKeyKeyframe(float, const MetaShape*) { return E_NOTIMPL; }
HRESULT CPicture::RemoveChromaKeyKeyframe(float) { return E_NOTIMPL; }
HRESULT CPicture::ClearChromaKeyKeyframes() { return E_NOTIMPL; }
uint32_t CPicture::GetChromaKeyKeyframeCount() { return 0; }
HRESULT CPicture::GetFirstChromaKeyKeyframe(float*, MetaShape*) { return E_NOTIMPL; }
HRESULT CPicture::GetNextChromaKeyKeyframe(float*, MetaShape*) { return E_NOTIMPL; }
HRESULT CPicture::AddMotionKeyframes(uint32_t, uint32_t, const float*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*) { return E_NOTIMPL; }
HRESULT CPicture::ExportXmlNodeEx(IXMLDOMNode*, BOOL) { return E_NOTIMPL; }
HRESULT CPicture::AddMotionKeyframesEx(uint32_t, uint32_t, const float*, const uint32_t*, const uint32_t*, const double*, const double*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*) { return E_NOTIMPL; }
HRESULT CPicture::RemoveMotionKeyframesInRange(float, float, uint32_t) { return E_NOTIMPL; }
HRESULT CPicture::GetFirstMotionKeyframeEx(uint32_t, float*, void*, uint32_t*, EaseParams*) { return E_NOTIMPL; }
HRESULT CPicture::GetNextMotionKeyframeEx(uint32_t, float*, void*, uint32_t*, EaseParams*) { return E_NOTIMPL; }
HRESULT CPicture::GetTrackKeyframe(uint32_t, int32_t, float*, void*, uint32_t*, EaseParams*) { return E_NOTIMPL; }
HRESULT CPicture::SetTrackKeyframeEase(uint32_t, uint32_t, uint32_t, const double*) { return E_NOTIMPL; }
HRESULT CPicture::SetPosEaseSpan(uint32_t, uint32_t, uint32_t, uint32_t, const double*, const double*) { return E_NOTIMPL; }
HRESULT CPicture::ResetTrackEase(uint32_t) { return E_NOTIMPL; }

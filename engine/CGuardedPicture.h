// The object the host holds: the engine behind one noexcept layer. CPicture's operations are
// the bodies; each override here forwards to its body through a guard of
// base/AllocationGuard.h, so that no exception can cross into the host whatever a body calls.
// An HRESULT operation stopped by an allocation failure answers E_OUTOFMEMORY, by any other
// exception E_FAIL; an operation with another result gives the value it gives when it has
// nothing to report (a count of 0, a hue of -1, no time measured) and a void one just returns.
//
// The host serialises its calls on one object; a second thread calling in while another is
// inside gets E_FAIL (or the neutral value) at once and the first goes on unaffected
// (base/SingleCaller.h), so that a host breaking the rule gets refusals rather than a crash.
//
// A class derived from CPicture, rather than one that owns it or CPicture's overrides
// forwarding to renamed bodies: the bodies keep their names, declarations and definitions
// where they are, the engine's own state stays reachable as a CPicture (the tests'
// EngineHandle), and a body that calls another operation through the virtual table gets that
// operation's guard too. GetPiPHost makes only this class. The destructor, the last entry of
// the table, is noexcept by the language; a new operation needs its line here (the engine
// tests check that every slot is overridden).
#pragma once

#include "base/AllocationGuard.h"
#include "base/SingleCaller.h"
#include "engine/CPicture.h"

// Each public override wraps a call to the CPicture operation of the same name in a lambda and
// hands it to one of three private helpers, chosen by what the operation returns: an HRESULT,
// another value or nothing. The helper first asks the object's one SingleCaller for entry, and
// inside that entry runs the lambda under the matching allocation guard. A call can therefore end
// in three ways: refused with its body never started, stopped by an exception and turned into a
// fixed answer, or finished with the body's own result. Arguments and results pass through
// unchanged, and the picture's state stays in the base class.
class CGuardedPicture final : public CPicture {
public:
    // In the order of IVOM_Picture.
    HRESULT SetSourceRegion(const MetaSourceRegion* region) noexcept override {
        // The CPicture:: qualifier is essential. It calls the base body directly; a plain
        // SetSourceRegion(region) would go through the virtual table, land in this override again
        // and recurse without end. The lambda may capture by reference because it runs before
        // Serve returns, while the parameters are still alive.
        return Serve([&] { return CPicture::SetSourceRegion(region); });
    }
    HRESULT SetColorSource(const MetaColorSource* src) noexcept override {
        return Serve([&] { return CPicture::SetColorSource(src); });
    }
    HRESULT SetBufferSource(const MetaBufferSource* src) noexcept override {
        // Pointers are handed on exactly as the host gave them. There is no null check at this
        // level, so a rule about null or about the contents of a struct belongs in the CPicture
        // body.
        return Serve([&] { return CPicture::SetBufferSource(src); });
    }
    HRESULT SetSource(const MetaSource* src) noexcept override {
        // The override keyword ties this signature to the base: if a parameter changes in CPicture
        // and not here, compilation stops instead of leaving a new, unguarded slot beside an
        // unrelated function.
        return Serve([&] { return CPicture::SetSource(src); });
    }
    HRESULT SetShape(const MetaShape* shape) noexcept override {
        return Serve([&] { return CPicture::SetShape(shape); });
    }
    HRESULT SetFace(const MetaFace* face) noexcept override {
        return Serve([&] { return CPicture::SetFace(face); });
    }
    HRESULT SetBorder(const MetaBorder* border) noexcept override {
        return Serve([&] { return CPicture::SetBorder(border); });
    }
    HRESULT SetShadow(const MetaShadow* shadow) noexcept override {
        return Serve([&] { return CPicture::SetShadow(shadow); });
    }
    HRESULT SetPosition(const MetaPosition* pos) noexcept override {
        return Serve([&] { return CPicture::SetPosition(pos); });
    }
    HRESULT SetPosType(const MetaPicture* pic) noexcept override {
        return Serve([&] { return CPicture::SetPosType(pic); });
    }
    HRESULT SetOutput(const MetaOutput* out) noexcept override {
        return Serve([&] { return CPicture::SetOutput(out); });
    }
    HRESULT GetSourceRegion(MetaSourceRegion* out) noexcept override {
        // Getters need the entry as much as setters do, since they read state that a setter on
        // another thread could be changing. If entry is refused the body never runs and *out keeps
        // whatever the caller had in it, so the HRESULT has to be tested before the struct is
        // read.
        return Serve([&] { return CPicture::GetSourceRegion(out); });
    }
    HRESULT GetColorSource(MetaColorSource* out) noexcept override {
        return Serve([&] { return CPicture::GetColorSource(out); });
    }
    HRESULT GetBufferSource(MetaBufferSource* out) noexcept override {
        return Serve([&] { return CPicture::GetBufferSource(out); });
    }
    HRESULT GetSource(MetaSource* out) noexcept override {
        return Serve([&] { return CPicture::GetSource(out); });
    }
    HRESULT GetShape(MetaShape* out) noexcept override {
        return Serve([&] { return CPicture::GetShape(out); });
    }
    HRESULT GetFace(MetaFace* out) noexcept override {
        return Serve([&] { return CPicture::GetFace(out); });
    }
    HRESULT GetBorder(MetaBorder* out) noexcept override {
        return Serve([&] { return CPicture::GetBorder(out); });
    }
    HRESULT GetShadow(MetaShadow* out) noexcept override {
        return Serve([&] { return CPicture::GetShadow(out); });
    }
    HRESULT GetPosition(MetaPosition* out) noexcept override {
        return Serve([&] { return CPicture::GetPosition(out); });
    }
    HRESULT GetPosType(MetaPicture* out) noexcept override {
        return Serve([&] { return CPicture::GetPosType(out); });
    }
    HRESULT GetOutput(MetaOutput* out) noexcept override {
        return Serve([&] { return CPicture::GetOutput(out); });
    }
    HRESULT AddSourceRegionKeyframe(float t, const MetaSourceRegion* region) noexcept override {
        return Serve([&] { return CPicture::AddSourceRegionKeyframe(t, region); });
    }
    HRESULT RemoveSourceRegionKeyframe(float t) noexcept override {
        return Serve([&] { return CPicture::RemoveSourceRegionKeyframe(t); });
    }
    HRESULT ClearSourceRegionKeyframes() noexcept override {
        return Serve([&] { return CPicture::ClearSourceRegionKeyframes(); });
    }
    uint32_t GetSourceRegionKeyframeCount() noexcept override {
        // A count of 0 has two meanings for the caller: there are no keyframes, or the call was
        // refused or stopped. The result type is spelled out so that it follows the signature and
        // not the type of the literal.
        return ServeResult<uint32_t>(0u, [&] { return CPicture::GetSourceRegionKeyframeCount(); });
    }
    HRESULT GetFirstSourceRegionKeyframe(float* t, MetaSourceRegion* out) noexcept override {
        // The entry covers one call, not a whole walk. Between this call and the following
        // GetNextSourceRegionKeyframe the object is free, so another thread may get in and change
        // the keyframes; a caller that needs a stable walk must keep other threads out for its
        // full length.
        return Serve([&] { return CPicture::GetFirstSourceRegionKeyframe(t, out); });
    }
    HRESULT GetNextSourceRegionKeyframe(float* t, MetaSourceRegion* out) noexcept override {
        return Serve([&] { return CPicture::GetNextSourceRegionKeyframe(t, out); });
    }
    HRESULT ApplySourceRegionKeyframes(float t) noexcept override {
        return Serve([&] { return CPicture::ApplySourceRegionKeyframes(t); });
    }
    HRESULT AddMotionKeyframe(float t, const MetaPosition* value, uint32_t trackFlag,
                              const uint32_t* interp, const EaseParams* ease,
                              BOOL replace) noexcept override {
        // Only the address of each parameter is captured, so the six arguments are not copied on
        // the way. The arrays and structs behind value, interp and ease remain the caller's and
        // must stay valid until the call returns.
        return Serve([&] {
            return CPicture::AddMotionKeyframe(t, value, trackFlag, interp, ease, replace);
        });
    }
    HRESULT RemoveMotionKeyframe(float t, uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::RemoveMotionKeyframe(t, trackFlag); });
    }
    HRESULT ClearMotionKeyframes() noexcept override {
        return Serve([&] { return CPicture::ClearMotionKeyframes(); });
    }
    uint32_t GetMotionKeyframeCount(uint32_t trackFlag) noexcept override {
        return ServeResult<uint32_t>(0u,
                                     [&] { return CPicture::GetMotionKeyframeCount(trackFlag); });
    }
    HRESULT GetFirstMotionKeyframe(float* t, void* value, uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::GetFirstMotionKeyframe(t, value, trackFlag); });
    }
    HRESULT GetNextMotionKeyframe(float* t, void* value, uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::GetNextMotionKeyframe(t, value, trackFlag); });
    }
    HRESULT ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) noexcept override {
        return Serve([&] { return CPicture::ApplyMotionAtTime(t, trackFlag, splitPos); });
    }
    HRESULT LoadXml(const WCHAR* xmlText) noexcept override {
        return Serve([&] { return CPicture::LoadXml(xmlText); });
    }
    HRESULT SaveXmlToBuffer(BYTE* buffer, uint32_t* byteCount) noexcept override {
        // An exception part way through does not undo what the body has already written through
        // buffer or byteCount. After a failure code the caller should treat both as unspecified.
        return Serve([&] { return CPicture::SaveXmlToBuffer(buffer, byteCount); });
    }
    HRESULT LoadXmlFile(const WCHAR* path) noexcept override {
        return Serve([&] { return CPicture::LoadXmlFile(path); });
    }
    HRESULT SaveXmlFile(const WCHAR* path) noexcept override {
        return Serve([&] { return CPicture::SaveXmlFile(path); });
    }
    HRESULT ImportXmlNode(IXMLDOMNode* parent) noexcept override {
        return Serve([&] { return CPicture::ImportXmlNode(parent); });
    }
    HRESULT ExportXmlNode(IXMLDOMNode* parent) noexcept override {
        return Serve([&] { return CPicture::ExportXmlNode(parent); });
    }
    HRESULT PrepareSource() noexcept override {
        return Serve([&] { return CPicture::PrepareSource(); });
    }
    HRESULT ReleaseBuffers() noexcept override {
        return Serve([&] { return CPicture::ReleaseBuffers(); });
    }
    HRESULT RenderFrame(BYTE* dst, float t) noexcept override {
        // The entry is held for as long as the frame takes to draw. Meanwhile a call from another
        // thread on the same object, even a small getter, is turned away and does not wait, so a
        // user interface that polls during rendering has to expect E_FAIL.
        return Serve([&] { return CPicture::RenderFrame(dst, t); });
    }
    HRESULT CalcMotionTangents() noexcept override {
        return Serve([&] { return CPicture::CalcMotionTangents(); });
    }
    HRESULT SetReferencePath(const WCHAR* path) noexcept override {
        return Serve([&] { return CPicture::SetReferencePath(path); });
    }
    HRESULT GetDrawnRect(RECT* out) noexcept override {
        return Serve([&] { return CPicture::GetDrawnRect(out); });
    }
    HRESULT GetRequiredSourceSize(SIZE* out) noexcept override {
        return Serve([&] { return CPicture::GetRequiredSourceSize(out); });
    }
    HRESULT GetPixelColor(const BYTE* bits, int32_t width, int32_t height, COLORREF* color,
                          int32_t x, int32_t y) noexcept override {
        // No pitch is passed here, unlike in PickKeyColor. Width, height, x and y are all int32_t,
        // so two of them exchanged in this line would still compile; keep the order of the
        // parameter list.
        return Serve([&] { return CPicture::GetPixelColor(bits, width, height, color, x, y); });
    }
    HRESULT PickKeyColor(BYTE* bits, int32_t width, int32_t height, int32_t pitch, COLORREF* color,
                         int32_t x, int32_t y) noexcept override {
        return Serve(
            [&] { return CPicture::PickKeyColor(bits, width, height, pitch, color, x, y); });
    }
    HRESULT Reserved51() noexcept override {
        // Reserved operations are wrapped like the others because the host can call their slots
        // too. Without an override the slot would lead straight to the CPicture body, past both
        // the entry check and the guard.
        return Serve([&] { return CPicture::Reserved51(); });
    }
    HRESULT Reserved52() noexcept override {
        return Serve([&] { return CPicture::Reserved52(); });
    }
    HRESULT DetectBackgroundColor(const BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                  COLORREF* color, double* percent,
                                  int32_t* tolerance) noexcept override {
        // The body reports through three pointers, color, percent and tolerance. They are one
        // answer, to be used together and only after a success code, as a stopped body may have
        // filled some and not the others.
        return Serve([&] {
            return CPicture::DetectBackgroundColor(bits, width, height, pitch, color, percent,
                                                   tolerance);
        });
    }
    HRESULT SetDecodeOption(uint32_t value) noexcept override {
        return Serve([&] { return CPicture::SetDecodeOption(value); });
    }
    uint32_t GetDecodeOption() noexcept override {
        // Zero is also the answer of a refused or stopped call, so it does not prove that the
        // option is zero.
        return ServeResult<uint32_t>(0u, [&] { return CPicture::GetDecodeOption(); });
    }
    int32_t GetFullState() noexcept override {
        return ServeResult<int32_t>(0, [&] { return CPicture::GetFullState(); });
    }
    HRESULT GetMotionKeyframe(int32_t index, float* t, void* value,
                              uint32_t trackFlag) noexcept override {
        // Here the index comes first and trackFlag last, while GetTrackKeyframe takes trackFlag
        // first and the index second. Both are integers that convert to each other silently, so
        // check the order when copying one forward to the other.
        return Serve([&] { return CPicture::GetMotionKeyframe(index, t, value, trackFlag); });
    }
    HRESULT GetFitSourceSize(SIZE* out) noexcept override {
        return Serve([&] { return CPicture::GetFitSourceSize(out); });
    }
    HRESULT InsertKeyframesAtTime(float t, uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::InsertKeyframesAtTime(t, trackFlag); });
    }
    int32_t MeasureChromaKeyTime(int32_t runs) noexcept override {
        // A result of 0 means that nothing was measured, so a caller must not divide by it or take
        // it for a very fast run.
        return ServeResult<int32_t>(0, [&] { return CPicture::MeasureChromaKeyTime(runs); });
    }
    HRESULT RenderInstanceFrame(const BYTE* src, BYTE* dst, float t,
                                int32_t index) noexcept override {
        // All instances of a picture share the object's single entry. Two threads rendering index
        // 0 and index 1 of the same object do not run side by side: the one that arrives second
        // gets E_FAIL and its dst is not touched by the body.
        return Serve([&] { return CPicture::RenderInstanceFrame(src, dst, t, index); });
    }
    HRESULT SetInstanceCount(int32_t count) noexcept override {
        return Serve([&] { return CPicture::SetInstanceCount(count); });
    }
    HRESULT SetS3DDistanceType(uint32_t distanceType) noexcept override {
        return Serve([&] { return CPicture::SetS3DDistanceType(distanceType); });
    }
    HRESULT GetS3DDistance(MetaS3D* out) noexcept override {
        return Serve([&] { return CPicture::GetS3DDistance(out); });
    }
    HRESULT GetRenderParams(float t, RenderParams* out) noexcept override {
        return Serve([&] { return CPicture::GetRenderParams(t, out); });
    }
    float GetMemoryUsage(IXMLDOMNode* node, uint32_t category) noexcept override {
        return ServeResult<float>(0.0f, [&] { return CPicture::GetMemoryUsage(node, category); });
    }
    int32_t GetHueOfColor(COLORREF color) noexcept override {
        // The neutral value is -1 because 0 is a real hue: pure red, COLORREF 0x000000FF, lies at
        // 0 degrees on the usual colour circle, so a 0 for failure would read as red.
        return ServeResult<int32_t>(-1, [&] { return CPicture::GetHueOfColor(color); });
    }
    HRESULT GetMaxPictureSize(SIZE* out) noexcept override {
        return Serve([&] { return CPicture::GetMaxPictureSize(out); });
    }
    HRESULT GetPictureFileSize(const WCHAR* path, SIZE* out) noexcept override {
        return Serve([&] { return CPicture::GetPictureFileSize(path, out); });
    }
    HRESULT ClearEffectTracks(uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::ClearEffectTracks(trackFlag); });
    }
    HRESULT SetReflection(const MetaReflection* refl) noexcept override {
        return Serve([&] { return CPicture::SetReflection(refl); });
    }
    HRESULT GetReflection(MetaReflection* out) noexcept override {
        return Serve([&] { return CPicture::GetReflection(out); });
    }
    HRESULT SetAnimationFolder(const WCHAR* filePath) noexcept override {
        return Serve([&] { return CPicture::SetAnimationFolder(filePath); });
    }
    HRESULT LoadAnimationFrames() noexcept override {
        return Serve([&] { return CPicture::LoadAnimationFrames(); });
    }
    HRESULT ReleaseAnimationFrames() noexcept override {
        return Serve([&] { return CPicture::ReleaseAnimationFrames(); });
    }
    HRESULT GetAnimationImageCount(size_t* count) noexcept override {
        // The count comes back through a pointer, so here, unlike with the keyframe counts, an
        // empty list and a failed call can be told apart by the HRESULT.
        return Serve([&] { return CPicture::GetAnimationImageCount(count); });
    }
    HRESULT GetAnimationImageName(uint32_t index, WCHAR* buffer,
                                  uint32_t* length) noexcept override {
        return Serve([&] { return CPicture::GetAnimationImageName(index, buffer, length); });
    }
    HRESULT GetAnimationFrame(float t, BYTE* dst, int32_t* width, int32_t* height,
                              int32_t* pitch) noexcept override {
        return Serve([&] { return CPicture::GetAnimationFrame(t, dst, width, height, pitch); });
    }
    void SetAnimationPreload(BOOL enable) noexcept override {
        // With no result there is no way to tell the host that the call was refused or stopped;
        // the setting then may simply not have been made.
        ServeAction([&] { CPicture::SetAnimationPreload(enable); });
    }
    HRESULT SetAnimationImageList(uint32_t count, const WCHAR* const* paths) noexcept override {
        return Serve([&] { return CPicture::SetAnimationImageList(count, paths); });
    }
    HRESULT SetMotionBlur(const MetaMotionBlur* blur) noexcept override {
        return Serve([&] { return CPicture::SetMotionBlur(blur); });
    }
    HRESULT GetMotionBlur(MetaMotionBlur* out) noexcept override {
        return Serve([&] { return CPicture::GetMotionBlur(out); });
    }
    HRESULT AddChromaKeyKeyframe(float t, const MetaShape* shape) noexcept override {
        return Serve([&] { return CPicture::AddChromaKeyKeyframe(t, shape); });
    }
    HRESULT RemoveChromaKeyKeyframe(float t) noexcept override {
        return Serve([&] { return CPicture::RemoveChromaKeyKeyframe(t); });
    }
    HRESULT ClearChromaKeyKeyframes() noexcept override {
        return Serve([&] { return CPicture::ClearChromaKeyKeyframes(); });
    }
    uint32_t GetChromaKeyKeyframeCount() noexcept override {
        return ServeResult<uint32_t>(0u, [&] { return CPicture::GetChromaKeyKeyframeCount(); });
    }
    HRESULT GetFirstChromaKeyKeyframe(float* t, MetaShape* out) noexcept override {
        return Serve([&] { return CPicture::GetFirstChromaKeyKeyframe(t, out); });
    }
    HRESULT GetNextChromaKeyKeyframe(float* t, MetaShape* out) noexcept override {
        return Serve([&] { return CPicture::GetNextChromaKeyKeyframe(t, out); });
    }
    HRESULT Reserved89(float t) noexcept override {
        return Serve([&] { return CPicture::Reserved89(t); });
    }
    HRESULT AddMotionKeyframes(uint32_t trackFlag, uint32_t count, const float* times,
                               const void* a0, const void* a1, const void* a2, const void* a3,
                               const void* a4, const void* a5, const void* a6,
                               const void* a7) noexcept override {
        // Arguments a0 to a7 are all const void*, so the compiler cannot notice two of them
        // swapped or one repeated. Their position is their only identity, and the order has to
        // match the parameter list exactly.
        return Serve([&] {
            return CPicture::AddMotionKeyframes(trackFlag, count, times, a0, a1, a2, a3, a4, a5, a6,
                                                a7);
        });
    }
    HRESULT ExportXmlNodeEx(IXMLDOMNode* parent, BOOL skipSync) noexcept override {
        return Serve([&] { return CPicture::ExportXmlNodeEx(parent, skipSync); });
    }
    HRESULT AddMotionKeyframesEx(uint32_t trackFlag, uint32_t count, const float* times,
                                 const uint32_t* interp, const uint32_t* pinterp,
                                 const double* interpT, const double* cv, const void* a0,
                                 const void* a1, const void* a2, const void* a3, const void* a4,
                                 const void* a5, const void* a6, const void* a7) noexcept override {
        // Besides the eight untyped pointers, interp and pinterp share one type, and so do interpT
        // and cv. An exchange within either pair would compile and hand the body the wrong array.
        return Serve([&] {
            return CPicture::AddMotionKeyframesEx(trackFlag, count, times, interp, pinterp, interpT,
                                                  cv, a0, a1, a2, a3, a4, a5, a6, a7);
        });
    }
    void SetLoadMotionKeys(BOOL enable) noexcept override {
        ServeAction([&] { CPicture::SetLoadMotionKeys(enable); });
    }
    HRESULT RemoveMotionKeyframesInRange(float from, float to,
                                         uint32_t trackFlag) noexcept override {
        // The flag goes last here but first in OffsetTrackKeyframes. Numbers convert silently
        // between float and uint32_t, so a wrong order can compile: a from of 2.5 in the flag's
        // place would arrive as track flag 2.
        return Serve([&] { return CPicture::RemoveMotionKeyframesInRange(from, to, trackFlag); });
    }
    HRESULT OffsetTrackKeyframes(uint32_t trackFlag, float from, float to, const void* d0,
                                 const void* d1, const void* d2, const void* d3, const void* d4,
                                 const void* d5, const void* d6, const void* d7) noexcept override {
        return Serve([&] {
            return CPicture::OffsetTrackKeyframes(trackFlag, from, to, d0, d1, d2, d3, d4, d5, d6,
                                                  d7);
        });
    }
    HRESULT GetFirstMotionKeyframeEx(uint32_t trackFlag, float* t, void* value, uint32_t* interp,
                                     EaseParams* ease) noexcept override {
        // The Ex form takes trackFlag first, where GetFirstMotionKeyframe takes it last, and it
        // forwards to a body of its own, not to the shorter operation. A change to one body does
        // not by itself reach the other.
        return Serve(
            [&] { return CPicture::GetFirstMotionKeyframeEx(trackFlag, t, value, interp, ease); });
    }
    HRESULT GetNextMotionKeyframeEx(uint32_t trackFlag, float* t, void* value, uint32_t* interp,
                                    EaseParams* ease) noexcept override {
        return Serve(
            [&] { return CPicture::GetNextMotionKeyframeEx(trackFlag, t, value, interp, ease); });
    }
    HRESULT GetTrackKeyframe(uint32_t trackFlag, int32_t index, float* t, void* value,
                             uint32_t* interp, EaseParams* ease) noexcept override {
        return Serve(
            [&] { return CPicture::GetTrackKeyframe(trackFlag, index, t, value, interp, ease); });
    }
    HRESULT SetTrackKeyframeEase(uint32_t trackFlag, uint32_t index, uint32_t easeType,
                                 const double* strengths) noexcept override {
        return Serve(
            [&] { return CPicture::SetTrackKeyframeEase(trackFlag, index, easeType, strengths); });
    }
    HRESULT SetPosEaseSpan(uint32_t trackFlag, uint32_t first, uint32_t last, uint32_t easeType,
                           const double* easeIn, const double* easeOut) noexcept override {
        // Four uint32_t values in a row and then two const double* leave the order to the reader:
        // first with last, or easeIn with easeOut, could be exchanged without a compile error.
        return Serve([&] {
            return CPicture::SetPosEaseSpan(trackFlag, first, last, easeType, easeIn, easeOut);
        });
    }
    HRESULT ResetTrackEase(uint32_t trackFlag) noexcept override {
        return Serve([&] { return CPicture::ResetTrackEase(trackFlag); });
    }

private:
    // Runs a body that returns an HRESULT. Since this function is noexcept, an exception that got
    // past the guard would end the process through std::terminate, so the body must be run inside
    // GuardAllocation and not before it.
    template <typename Body>
    HRESULT Serve(Body&& body) noexcept {
        // The entry is outermost, so a refused thread never reaches the body, and the guard is
        // innermost, so an exception has become an HRESULT before control returns to Enter. E_FAIL
        // stands for a refusal and also for an exception other than an allocation failure, so the
        // code alone does not tell a host which happened.
        return caller_.Enter(E_FAIL, [&] { return GuardAllocation(body); });
    }
    // Result is given explicitly by the callers and Body is deduced. The neutral value must be one
    // the caller can bear without an error code beside it, such as 0 for a count, which makes a
    // loop over the items do nothing.
    template <typename Result, typename Body>
    Result ServeResult(Result neutral, Body&& body) noexcept {
        // The neutral value is used twice: Enter gives it for a refusal and GuardResult for an
        // exception, so both look the same from outside.
        return caller_.Enter(neutral, [&] { return GuardResult<Result>(neutral, body); });
    }
    template <typename Body>
    void ServeAction(Body&& body) noexcept {
        // Enter is called without a refusal value, as there is nothing to return; a refused action
        // is skipped.
        caller_.Enter([&] { GuardAction(body); });
    }

    // One per object, so separate pictures can be used on separate threads at once. As a member of
    // the derived class it is built after CPicture and destroyed before it, and the base
    // constructor and destructor run without it; virtual calls made there reach CPicture's own
    // versions, not these overrides. Destruction does not ask for entry, so the last call on the
    // object must have returned before it is deleted.
    SingleCaller caller_;
};

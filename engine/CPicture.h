// The engine object: one per picture-in-picture effect. It implements every operation
// of IVOM_Picture and holds the whole state of one effect. Its definitions are spread
// over the subsystem folders by the operations they implement (engine/, keyframes/,
// motion/, xml/; the render road's in engine/render/, over the pure render code of
// render/); this is the one declaration.
//
// Members are public: they are the engine's shared state, read and written by the
// subsystems' operations; the host sees only IVOM_Picture, through CGuardedPicture
// (engine/CGuardedPicture.h), which lets no exception of these bodies out.
#pragma once

#ifdef VOM_RENDER
#error "render code takes what it reads as arguments and cannot see the engine object"
#endif

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Dorvix.h"
#include "Quenlet.h"
#include "VOM_Picture.h"
#include "Velmora.h"
#include "base/CThreadPool.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"
#include "engine/PictureView.h"
#include "engine/instance/RenderInstance.h"
#include "engine/sequence/SequenceLoad.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/KeyTrack.h"
#include "motion/CMotionPath.h"
#include "motion/Placement.h"
#include "platform/CriticalSection.h"
#include "platform/Library.h"
#include "platform/Thread.h"

struct EffectSnapshot;
class FrameViews;
struct PictureEffects;
class PictureRoad;
struct ShadowLook;

class CFreeformPiP;
// Deletes the free-form warp where its type is complete, so that this header need not see it.
struct FreeformDeleter {
    void operator()(CFreeformPiP* warp) const noexcept;
};

class CPicture : public IVOM_Picture {
public:
    CPicture();
    ~CPicture() override;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // The operations of IVOM_Picture, in their order.
    HRESULT SetSourceRegion(const MetaSourceRegion* region) override;
    HRESULT SetColorSource(const MetaColorSource* src) override;
    HRESULT SetBufferSource(const MetaBufferSource* src) override;
    HRESULT SetSource(const MetaSource* src) override;
    HRESULT SetShape(const MetaShape* shape) override;
    HRESULT SetFace(const MetaFace* face) override;
    HRESULT SetBorder(const MetaBorder* border) override;
    HRESULT SetShadow(const MetaShadow* shadow) override;
    HRESULT SetPosition(const MetaPosition* pos) override;
    HRESULT SetPosType(const MetaPicture* pic) override;
    HRESULT SetOutput(const MetaOutput* out) override;
    HRESULT GetSourceRegion(MetaSourceRegion* out) override;
    HRESULT GetColorSource(MetaColorSource* out) override;
    HRESULT GetBufferSource(MetaBufferSource* out) override;
    HRESULT GetSource(MetaSource* out) override;
    HRESULT GetShape(MetaShape* out) override;
    HRESULT GetFace(MetaFace* out) override;
    HRESULT GetBorder(MetaBorder* out) override;
    HRESULT GetShadow(MetaShadow* out) override;
    HRESULT GetPosition(MetaPosition* out) override;
    HRESULT GetPosType(MetaPicture* out) override;
    HRESULT GetOutput(MetaOutput* out) override;
    HRESULT AddSourceRegionKeyframe(float t, const MetaSourceRegion* region) override;
    HRESULT RemoveSourceRegionKeyframe(float t) override;
    HRESULT ClearSourceRegionKeyframes() override;
    uint32_t GetSourceRegionKeyframeCount() override;
    HRESULT GetFirstSourceRegionKeyframe(float* t, MetaSourceRegion* out) override;
    HRESULT GetNextSourceRegionKeyframe(float* t, MetaSourceRegion* out) override;
    HRESULT ApplySourceRegionKeyframes(float t) override;
    HRESULT AddMotionKeyframe(float t, const MetaPosition* value, uint32_t trackFlag,
                              const uint32_t* interp, const EaseParams* ease,
                              BOOL replace) override;
    HRESULT RemoveMotionKeyframe(float t, uint32_t trackFlag) override;
    HRESULT ClearMotionKeyframes() override;
    uint32_t GetMotionKeyframeCount(uint32_t trackFlag) override;
    HRESULT GetFirstMotionKeyframe(float* t, void* value, uint32_t trackFlag) override;
    HRESULT GetNextMotionKeyframe(float* t, void* value, uint32_t trackFlag) override;
    HRESULT ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) override;
    HRESULT LoadXml(const WCHAR* xmlText) override;
    HRESULT SaveXmlToBuffer(BYTE* buffer, uint32_t* byteCount) override;
    HRESULT LoadXmlFile(const WCHAR* path) override;
    HRESULT SaveXmlFile(const WCHAR* path) override;
    HRESULT ImportXmlNode(IXMLDOMNode* parent) override;
    HRESULT ExportXmlNode(IXMLDOMNode* parent) override;
    HRESULT PrepareSource() override;
    HRESULT ReleaseBuffers() override;
    HRESULT RenderFrame(BYTE* dst, float t) override;
    HRESULT CalcMotionTangents() override;
    HRESULT SetReferencePath(const WCHAR* path) override;
    HRESULT GetDrawnRect(RECT* out) override;
    HRESULT GetRequiredSourceSize(SIZE* out) override;
    HRESULT GetPixelColor(const BYTE* bits, int32_t width, int32_t height, COLORREF* color,
                          int32_t x, int32_t y) override;
    HRESULT PickKeyColor(BYTE* bits, int32_t width, int32_t height, int32_t pitch, COLORREF* color,
                         int32_t x, int32_t y) override;
    HRESULT Reserved51() override;
    HRESULT Reserved52() override;
    HRESULT DetectBackgroundColor(const BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                  COLORREF* color, double* percent, int32_t* tolerance) override;
    HRESULT SetDecodeOption(uint32_t value) override;
    uint32_t GetDecodeOption() override;
    int32_t GetFullState() override;
    HRESULT GetMotionKeyframe(int32_t index, float* t, void* value, uint32_t trackFlag) override;
    HRESULT GetFitSourceSize(SIZE* out) override;
    HRESULT InsertKeyframesAtTime(float t, uint32_t trackFlag) override;
    int32_t MeasureChromaKeyTime(int32_t runs) override;
    HRESULT RenderInstanceFrame(const BYTE* src, BYTE* dst, float t, int32_t index) override;
    HRESULT SetInstanceCount(int32_t count) override;
    HRESULT SetS3DDistanceType(uint32_t distanceType) override;
    HRESULT GetS3DDistance(MetaS3D* out) override;
    HRESULT GetRenderParams(float t, RenderParams* out) override;
    float GetMemoryUsage(IXMLDOMNode* node, uint32_t category) override;
    int32_t GetHueOfColor(COLORREF color) override;
    HRESULT GetMaxPictureSize(SIZE* out) override;
    HRESULT GetPictureFileSize(const WCHAR* path, SIZE* out) override;
    HRESULT ClearEffectTracks(uint32_t trackFlag) override;
    HRESULT SetReflection(const MetaReflection* refl) override;
    HRESULT GetReflection(MetaReflection* out) override;
    HRESULT SetAnimationFolder(const WCHAR* filePath) override;
    HRESULT LoadAnimationFrames() override;
    HRESULT ReleaseAnimationFrames() override;
    HRESULT GetAnimationImageCount(size_t* count) override;
    HRESULT GetAnimationImageName(uint32_t index, WCHAR* buffer, uint32_t* length) override;
    HRESULT GetAnimationFrame(float t, BYTE* dst, int32_t* width, int32_t* height,
                              int32_t* pitch) override;
    void SetAnimationPreload(BOOL enable) override;
    HRESULT SetAnimationImageList(uint32_t count, const WCHAR* const* paths) override;
    HRESULT SetMotionBlur(const MetaMotionBlur* blur) override;
    HRESULT GetMotionBlur(MetaMotionBlur* out) override;
    HRESULT AddChromaKeyKeyframe(float t, const MetaShape* shape) override;
    HRESULT RemoveChromaKeyKeyframe(float t) override;
    HRESULT ClearChromaKeyKeyframes() override;
    uint32_t GetChromaKeyKeyframeCount() override;
    HRESULT GetFirstChromaKeyKeyframe(float* t, MetaShape* out) override;
    HRESULT GetNextChromaKeyKeyframe(float* t, MetaShape* out) override;
    HRESULT Reserved89(float t) override;
    HRESULT AddMotionKeyframes(uint32_t trackFlag, uint32_t count, const float* times,
                               const void* a0, const void* a1, const void* a2, const void* a3,
                               const void* a4, const void* a5, const void* a6,
                               const void* a7) override;
    HRESULT ExportXmlNodeEx(IXMLDOMNode* parent, BOOL skipSync) override;
    HRESULT AddMotionKeyframesEx(uint32_t trackFlag, uint32_t count, const float* times,
                                 const uint32_t* interp, const uint32_t* pinterp,
                                 const double* interpT, const double* cv, const void* a0,
                                 const void* a1, const void* a2, const void* a3, const void* a4,
                                 const void* a5, const void* a6, const void* a7) override;
    void SetLoadMotionKeys(BOOL enable) override;
    HRESULT RemoveMotionKeyframesInRange(float from, float to, uint32_t trackFlag) override;
    HRESULT OffsetTrackKeyframes(uint32_t trackFlag, float from, float to, const void* d0,
                                 const void* d1, const void* d2, const void* d3, const void* d4,
                                 const void* d5, const void* d6, const void* d7) override;
    HRESULT GetFirstMotionKeyframeEx(uint32_t trackFlag, float* t, void* value, uint32_t* interp,
                                     EaseParams* ease) override;
    HRESULT GetNextMotionKeyframeEx(uint32_t trackFlag, float* t, void* value, uint32_t* interp,
                                    EaseParams* ease) override;
    HRESULT GetTrackKeyframe(uint32_t trackFlag, int32_t index, float* t, void* value,
                             uint32_t* interp, EaseParams* ease) override;
    HRESULT SetTrackKeyframeEase(uint32_t trackFlag, uint32_t index, uint32_t easeType,
                                 const double* strengths) override;
    HRESULT SetPosEaseSpan(uint32_t trackFlag, uint32_t first, uint32_t last, uint32_t easeType,
                           const double* easeIn, const double* easeOut) override;
    HRESULT ResetTrackEase(uint32_t trackFlag) override;

    // Called by the XML state reader with the version of the document it read.
    void SetDocumentVersion(float version);

    // Position-record conversions to and from the older position types.
    static uint32_t ConvertPositionToPosition1(const MetaPosition* src, MetaPosition1* dst);
    void ConvertPositionToPosition2(const MetaPosition* src, MetaPosition2* dst) const;
    HRESULT SetPosition1(const MetaPosition1* pos);
    HRESULT SetPosition2(const MetaPosition2* pos);
    HRESULT GetPosition1(MetaPosition1* out);
    HRESULT GetPosition2(MetaPosition2* out);
    static void ConvertPosition1ToPosition(const MetaPosition1* src, MetaPosition* dst);
    // In single precision; corners without extent along an axis become fractions 0 on it.
    static void ConvertPosition2ToPosition(const MetaPosition2* src, MetaPosition* dst);

    // Blends `rect` of src onto the same rectangle of dst (one coordinate system, pixel
    // (0, 0) at each first byte) with the integer blend of `variant`
    // (render/compose/BlendVariant.h), the rectangle clipped to width x height; other variants draw
    // nothing.
    HRESULT BlendBuffer(BYTE* dst, const BYTE* src, int32_t width, int32_t height, int32_t dstPitch,
                        int32_t srcPitch, uint8_t alpha, uint32_t tint, const RECT* rect,
                        uint32_t variant);

    // ---- Frame rendering: the main picture into the host's frame (render/) ----
    // One frame of the main picture at t: the whole picture (half 0) or one half of a
    // side-by-side source, plainly or as one eye's view shifted by the disparity.
    HRESULT RenderMainPicture(BYTE* dst, float t, uint32_t half);
    HRESULT RenderMainPictureView(BYTE* dst, float t, uint32_t eye, uint32_t half);
    // Blends one finished layer of state (0 face, 1 border, 2 shadow, 3 motion blur) into
    // dst, centred on placement and clipped to clip and the frame; *drawn gets the frame
    // rectangle covered. Writes placement->SubPixelDrawn.
    HRESULT BlendLayer(BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch, RECT clip,
                       RECT* drawn, ::RenderState* state, ::Placement* placement, int32_t layer,
                       int32_t variant);
    // The frame rectangle, inside clip and the frame, whose pixels the face layer's blend
    // of variant replaces whatever lies beneath them; empty when there is none.
    RECT FaceCover(int32_t dstWidth, int32_t dstHeight, const RECT& clip,
                   const ::RenderState& state, const ::Placement& placement, int32_t variant) const;
    // One view of the picture drawn at t into dst (its first row, Output.Stride bytes per
    // row), the same for the main picture and every render instance: the view is evaluated
    // and compared with its previous frame, its source prepared, the mask and the reveal
    // brought up to date, stale layers rebuilt and the shadow, border and face layers blended
    // with effects, shifted by the disparity of *eye when eye is not null. road adds what
    // its kind of view has around this (render/compose/PictureRoad.h). DrawnRect of the view gets
    // what was drawn.
    HRESULT DrawPicture(PictureView& view, const PictureEffects& effects, PictureRoad& road,
                        BYTE* dst, float t, uint32_t half, const uint32_t* eye);
    // Blends the shadow, border and face layers of view that effects switches on into dst
    // (pitch bytes per row), each at placement and clipped to effects.Clip, growing the
    // view's DrawnRect by what each drew.
    void DrawEffectLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                          int32_t pitch, ::Placement* placement, uint32_t variant);
    // The picture composed into RenderCache last is blended into dst; the view's DrawnRect
    // becomes what it covers. S_OK.
    HRESULT ServeFromRenderCache(PictureView& view, BYTE* dst, uint32_t variant);
    // Composes the view's layers into RenderCache over transparent pixels and blends it into
    // dst by effects.Variant.
    HRESULT ComposeIntoRenderCache(PictureView& view, const PictureEffects& effects, BYTE* dst,
                                   ::Placement* placement);
    // A mask is named but not loaded: the picture is drawn without it and the host is told.
    bool MaskMissing() const;
    // 1 when nothing that draws the picture can change around t, so a composed frame may
    // be reused.
    uint32_t IsStaticAtTime(float t) const;
    // The horizontal shift of a stereoscopic view, before the sign of its eye: 0 for a
    // flat output, a picture without depth, or a failed query. E_INVALIDARG when a shift
    // is needed and the stereoscopic module cannot be had.
    HRESULT GetStereoDisparity(int32_t enableDepth, float depth, float* disparity);
    // Reads the mask file path names (found as slot 65's MaskPath is) into MaskImage,
    // placed in its frame by the shape's stretch factors, and sets MaskLoaded; on failure
    // MaskImage is empty and MaskLoaded 0 (engine/source/MaskLoad.cpp).
    HRESULT LoadMaskFile(const WCHAR* path);
    // The shadow, border and face layers of state flattened into its CombinedLayer, with
    // the face tint laid in (render/compose/CombinedLayer.h).
    HRESULT BuildCombinedLayer(::RenderState* state);
    // The mirrored copy of the composed picture (the motion-blur layer when fromMotionBlur,
    // else the combined layer), offset rows below it, fading from startFactor of alpha to
    // nothing, blended into dst by variant and clipped to clip, on whole pixels or at
    // fractions as placement.SubPixelDrawn says the layers were; *drawn gets what it covers
    // (render/compose/Reflection.h).
    HRESULT DrawReflection(BYTE* dst, int32_t width, int32_t height, int32_t pitch,
                           const RECT& clip, const ::RenderState& state, bool fromMotionBlur,
                           const ::Placement& placement, RECT* drawn, uint32_t variant,
                           uint8_t alpha, int32_t offset, float startFactor);
    // The view's reflection into dst (pitch bytes per row) after its layers, when its
    // source shows decorations and the picture leaves room for it above the clip's bottom;
    // the view's DrawnRect grows by it. S_OK when none is drawn; else DrawReflection's result.
    HRESULT DrawViewReflection(PictureView& view, const PictureEffects& effects, BYTE* dst,
                               int32_t pitch, const ::Placement& placement, uint32_t variant,
                               bool fromMotionBlur);
    // The combined layer (built first when it has no pixels) smeared along MotionBlurVector
    // into state->MotionBlurLayer, on square pixels (engine/render/MotionBlurLayer.cpp). Any
    // failure leaves that layer empty.
    HRESULT BuildMotionBlurLayer(::RenderState* state);

    // ---- Render instances: each drawn from its own host pixels and view (render/) ----
    // RenderInstanceFrame's checks and dispatch, drawing through views (the instance's plain
    // render and its eyes' views in the engine; recording views in a test). Busy is 1 from
    // the dispatch to every way out.
    HRESULT DispatchInstanceFrame(const BYTE* src, BYTE* dst, float t, int32_t index,
                                  FrameViews& views);
    // One eye's view (eye, half as for RenderMainPictureView) of render instance `index`,
    // its host pixels taken from src, shifted by the disparity of the instance's own depth.
    // E_INVALIDARG without the stereoscopic module or for a bad index.
    HRESULT RenderInstanceView(const BYTE* src, BYTE* dst, float t, int32_t index, uint32_t eye,
                               uint32_t half);
    // The instance's View drawn by DrawPicture from the host pixels src (null: none, so only
    // a source kept from an earlier call can be drawn) on a road that adds nothing around
    // the drawing: no cache, no combined layer.
    HRESULT DrawInstance(RenderInstance& instance, const BYTE* src, BYTE* dst, float t,
                         uint32_t half, const uint32_t* eye);
    // The instance's working picture prepared by PrepareSourceBuffer with the picture's
    // UseAlpha; SourceFrameValid ends 1 on success, 0 on any failure. E_INVALIDARG when the
    // picture's source is not a host buffer.
    HRESULT PrepareSourceBufferOnce(RenderInstance* instance);
    // The instance's host pixels (BufferSource) into its padded working picture at the size
    // the output quality keeps, forced opaque without useAlpha or with FillAlpha, flipped
    // as its source asks. E_FAIL without host pixels or the image module, E_INVALIDARG for
    // a host buffer outside the picture bound or with rows shorter than its width,
    // E_OUTOFMEMORY when the block cannot be committed.
    HRESULT PrepareSourceBuffer(BOOL useAlpha, RenderInstance* instance);

    // ---- Sources: opening, decoding and preparing the source picture (engine/) ----
    // Opens a picture file in the decoder with the options its extension and the stereo
    // settings call for, finding it next to ReferencePath when the path does not exist.
    // The file stays open for a following Decode. Callers hold SourceDecodeLock.
    HRESULT OpenImageFile(const WCHAR* path, SIZE* size, MetaSource* source);
    // The size at which a view of view.cx x view.cy pixels is decoded so that its largest
    // placement is drawn from enough pixels, within the output quality's cap.
    HRESULT GetDecodeSize(SIZE* out, SIZE view, float viewPixelAspect, float outputPixelAspect);
    // Opens and decodes a file into buffer at the decode size; keepRegion 0 makes MainView.Region
    // the decoded picture's full view.
    HRESULT DecodeSourceIntoBuffer(const WCHAR* path, FrameBuffer* buffer, BOOL keepRegion);
    // Fill MainView.SourceBuffer, the padded working picture, from a decoded picture or from the
    // host's buffer. half: 0 the whole picture, 1 the left view, 2 the right view of a
    // side-by-side source.
    HRESULT ImportDecodedSource(const FrameBuffer* frame, BOOL useAlpha, uint32_t half);
    HRESULT ImportHostSource(BOOL useAlpha, uint32_t half);
    // Paints ColorSource (its size, its two colours by its gradient type, its opacity) into
    // MainView.SourceBuffer; E_INVALIDARG for a size beyond the picture bound.
    HRESULT ImportColorSource();
    // Brings MainView.SourceBuffer up to date with the given half of the current source (half as
    // above); the render chooses the half for the view it draws. SourceFrameValid ends 1
    // on success, 0 on failure.
    HRESULT PrepareMainSource(uint32_t half);

    // ---- Image sequences (engine/) ----
    // Derives SelectedFiles and MsPerFrame from SequenceFiles: every file of a series of up
    // to 299, every second to every fifth file of a longer one; every file when told not to
    // thin. Under FrameCacheLock.
    HRESULT SelectAnimationFrames(bool thinLongSeries = true);
    // As SetAnimationImageList, for a list that was selected before it was saved: every name
    // is shown, none thinned out again.
    HRESULT RestoreAnimationImageList(uint32_t count, const WCHAR* const* paths);
    // For an image-sequence source with preloading enabled: waits for a preload still
    // running, then decodes the selected frames on a new preload thread. The saved-state
    // loads call it when they are done.
    void StartPreloadIfNeeded();
    // The preload thread's procedure; arg is the address of ThreadArg.
    static uint32_t PreloadThreadProc(void* arg);
    // Asks a running preload to stop after its current frame and waits for its thread to
    // end. The caller holds none of the image-sequence locks.
    void StopPreload();
    // Counts the file lists, so that a loader can tell that the list it decodes is gone.
    uint64_t SequenceListGeneration = 0;
    uint64_t FrameMemoryBudget = DefaultFrameMemoryBudget();
    // The running preload's work; the host leaves it alone until the thread has ended.
    SequenceLoad PreloadLoad;

    // ---- Key store: adding, removing, reading keys (keyframes/) ----

    // Empties the keys of one position type (2: MotionKeys, the seven effect tracks and the
    // motion paths), then starts the effect-key ledger afresh and marks everything stale.
    void ClearMotionKeysOfMode(int32_t posType);
    // As ClearMotionKeysOfMode(2), but the whole-motion maps keep their keys.
    void ClearAllEffectTracks();
    // Releases and forgets the motion path stored under exactly t, if there is one.
    void DropMotionPathAt(float t);
    // The source region at t from SourceRegionKeys: a key's region at or beyond the keys,
    // interpolated between them. With no keys only RectF is refreshed from the integer
    // edges, so a caller fills region beforehand with the region to fall back on.
    HRESULT GetSourceRegionAtTime(float t, SourceRegionState* region) const;
    // Makes *out a copy of the one key map whose values are T (keyframes/KeyMapCopy.h).
    template <typename T>
    HRESULT CopyKeyMap(KeyMap<T>* out) const;
    // Rebuilds KeyTimes from the effect tracks and bakes the tracks into MotionKeys: one
    // key per distinct effect-key time holding the whole position there. MainView.Position and
    // MainView.Placement are left at the evaluation of the last time.
    HRESULT RebuildMotionFromEffectTracks();
    // Evaluates MotionKeys at t into MainView.Position, inserting a key there when t falls strictly
    // between two keys, and places the picture.
    HRESULT InsertMotionKeyframeAtTime(float t);
    // Lays one ease span over PosTrack keys firstKey to lastKey (firstKey < lastKey, both
    // existing): the end keys are rewritten as key additions, the inner keys in place.
    HRESULT ApplyEaseSpan(size_t firstKey, size_t lastKey, uint32_t easeType, const double* easeIn,
                          const double* easeOut);

    // ---- Saved state and the full-frame state (xml/) ----

    // 0, 1 or 2 (xml/FullFrameState.cpp), computed afresh; GetFullState caches it.
    int32_t CheckFullFrame();
    // The state a document stored: 0, 1 or 2 becomes the cached value (S_OK); anything else
    // marks the cache stale instead (S_FALSE).
    HRESULT SetFullState(uint32_t value);
    // Bakes the effect tracks into MotionKeys and refreshes the legacy position records of
    // the type the writer will write. A failed bake changes nothing and is returned.
    HRESULT SyncMotionModes();
    // The legacy key lists of MotionKeys: same times, converted values, default easing.
    static void ConvertMotionListToMotion1(const KeyMap<MetaPosition>& src,
                                           KeyMap<MetaPosition1>* dst);
    void ConvertMotionListToMotion2(const KeyMap<MetaPosition>& src,
                                    KeyMap<MetaPosition2>* dst) const;

    // ---- Evaluation: tracks at a time, placement (motion/) ----

    // The value of one key map at time t, written into out: the keys around t are found,
    // on the position track t is first remapped for constant speed along the segment's
    // motion path, the span's easing turns t into an eased time, and the keys around the
    // eased time are interpolated. Fields the evaluation does not produce keep what the
    // caller put in out; an empty map leaves out as it is. With addKey the value is also
    // stored as a key at t (E_INVALIDARG at the key limit, with out written and no key
    // changed); with split a Bezier centre segment is cut at the evaluated point, which
    // gives out the tangents of a key placed there and, only when that key is inserted,
    // shortens its neighbours' handles. One member per key type: T selects the track.
    template <typename T>
    HRESULT GetMotionValue(float t, std::map<float, MotionKeyframe<T>>& keys, T* out, bool addKey,
                           bool split);
    // Stores record under t, replacing any key at exactly t, and marks the engine changed.
    template <typename T>
    HRESULT SetMotionKeyframe(float t, std::map<float, MotionKeyframe<T>>& keys,
                              const MotionKeyframe<T>& record);
    // The pixel placement of an evaluated position on the current output.
    HRESULT UpdatePlacementFromMotion(::Placement* out, const MetaPosition* value) const;
    // The placement at t in output pixels with its stereoscopic disparity, evaluated into
    // working copies: no live record changes. E_INVALIDARG when a disparity is needed and
    // the stereoscopic module cannot be had (Disparity 0 then).
    HRESULT GetPlacementAtTime(float t, ::RenderPlacement* out);

    // Rebuilds the paths of the segments that end and start at a position key.
    HRESULT UpdateMotionPathsAroundKey(const MotionKeyframe<MotionPosValue>* key);
    // Builds the path of the segment between two position key values and stores it.
    HRESULT BuildMotionPathSegment(const MotionPosValue* from, const MotionPosValue* to);

    // ---- Effect layers: face, border and shadow of one render state (render/) ----

    // Rebuilds the face, border and shadow layers of state for the prepared source picture
    // (padded, pixel (0, 0) at FirstPixel), the source region and the evaluated placement,
    // then blurs each by its radius, the face and border blurs on the worker pool when the
    // output allows it. position is the live position record of the current PosType
    // (Position1, Position2 or Position). S_OK clears state->Dirty; E_POINTER for a null
    // position; E_FAIL for a PosType other than 0, 1, 2; E_OUTOFMEMORY when the shadow
    // cannot be committed; a failing face or border builder's result unchanged.
    HRESULT BuildEffectLayers(::RenderState* state, const PaddedBuffer& source,
                              const SourceRegionState* region, const ::Placement* placement,
                              const void* position);
    // The same for one view of the picture from its own records: its source settings and
    // position record (which a keyed picture's size is read from) instead of the main view's.
    HRESULT BuildEffectLayers(PictureView& view);
    // The face layer of a rectangular placement: the source fitted to the placement, masked,
    // rotated by the placement's angle into FaceLayer with the face-blur margin, keyed.
    HRESULT BuildFaceLayerRect(::RenderState* state, const PaddedBuffer& source,
                               const SourceRegionState* region, const ::Placement* placement);
    // The face layer of a free-form placement whose corners are given by corners: the
    // placement's bounding box, the source region warped into the quad by Freeform under
    // FreeformLock (through the fitted mask when one is loaded), keyed. E_FAIL for a box the
    // render road cannot hold, E_OUTOFMEMORY when the layer or the warp's map cannot be had.
    HRESULT BuildFaceLayerQuad(::RenderState* state, const EffectSnapshot& effects,
                               const PaddedBuffer& source, const SourceRegionState* region,
                               const ::Placement* placement, const MetaPosition2& corners);
    // The same with the snapshot of the engine's own records.
    HRESULT BuildFaceLayerQuad(::RenderState* state, const PaddedBuffer& source,
                               const SourceRegionState* region, const ::Placement* placement,
                               const MetaPosition2& corners);
    // The reveal picture of the source at render time t (0..1) into state->RevealMask
    // (render/compose/RevealMask.h).
    HRESULT BuildRevealMask(float t, ::RenderState* state, const PaddedBuffer* source);
    // Keys `key` out of width x height pixels with the legacy keyer, lowering alpha only;
    // E_INVALIDARG for null bits, an empty size, a pitch short of the row or a negative
    // tolerance, with nothing touched (engine/render/LegacyChromaKey.cpp).
    HRESULT ApplyLegacyChromaKey(BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                 COLORREF key, int32_t tolerance);
    // Applies the picture's chroma key, by stats, to the face layer's picture area with the
    // keyer its settings choose, moving a picture whose key settings changed since loading to
    // the current keyer for good.
    HRESULT ApplyFaceChromaKey(const KeyStatistics& stats, BYTE* area, int32_t width,
                               int32_t height, int32_t pitch);

    // ---- State, in construction order ----
    CPicture* ThreadArg = nullptr;
    // The locks of the state that the preload thread, render workers or a second host
    // thread may touch:
    //   StereoLibLock      the stereoscopic module and the pointer to its object
    //   FreeformLock       Freeform
    //   FrameCacheLock     the file lists, the decoded frames, AnimationPath
    //   PreloadStateLock   the stop request: PreloadStop, PendingPreloadStops
    //   SourceDecodeLock   the decoder and the records a decode writes
    //   PreloadThreadLock  starting and joining PreloadThread
    // Where two are held together they are taken in this order, so that no two threads
    // can wait on each other:
    //   PreloadThreadLock -> FrameCacheLock -> SourceDecodeLock
    // PreloadStateLock, StereoLibLock and FreeformLock come last: nothing else is entered
    // while one of them is held.
    platform::CriticalSection StereoLibLock;
    platform::CriticalSection FreeformLock;
    platform::CriticalSection FrameCacheLock;
    platform::CriticalSection PreloadStateLock;
    platform::CriticalSection SourceDecodeLock;
    platform::CriticalSection PreloadThreadLock;
    uint32_t FastResampler = 0;
    float DocumentVersion = 1.0f;
    uint32_t LoadMotionKeys = 1;
    uint32_t EffectKeyCount = 0;
    // The free-form warp, made by the first free-form frame.
    std::unique_ptr<CFreeformPiP, FreeformDeleter> Freeform;
    // The main picture's view; each render instance holds one of its own.
    PictureView MainView;
    FrameBuffer DecodedSource{};
    // 1 while DecodedSource holds the picture of the current source settings; decodes
    // into any other buffer leave it alone.
    uint32_t SourceDecoded = 0;
    std::atomic<uint32_t> PreloadEnabled{1};
    WCHAR AnimationPath[MAX_PATH_UNITS]{};
    std::vector<std::u16string> SequenceFiles;
    std::vector<std::u16string> SelectedFiles;
    std::vector<std::unique_ptr<FrameBuffer>> DecodedFrames;
    uint32_t SequenceDuration = 15000;
    float MsPerFrame = 0.0f;
    uint32_t CurrentFrameIndex = 0;
    MetaColorSource ColorSource{};
    int32_t DecodedWidth = 0;
    int32_t DecodedHeight = 0;
    MetaShape ChromaKeyAndMask{};
    MetaFace Face{};
    MetaBorder Border{};
    MetaShadow Shadow{};
    MetaReflection Reflection{};
    MetaMotionBlur MotionBlur{};
    MotionBlurVectorRecord MotionBlurVector{};
    MetaS3D S3D{};
    MetaPicture Picture{};
    MetaOutput Output{};
    uint32_t ProcessorCount = 1;
    CThreadPool ThreadPool;
    uint32_t PageSize = 4096;
    uint32_t MaskLoaded = 0;
    MaskImageRecord MaskImage{};
    WCHAR SequenceReferencePath[MAX_PATH_UNITS]{};
    WCHAR ReferencePath[MAX_PATH_UNITS]{};
    uint32_t ReferencePathSync = 1;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    COLORREF KeyColorAtLoad = 0;
    uint32_t KeyerAlgorithm = 2;
    KeyStatistics KeyStats{};
    ImageRecord RenderCache{};
    // The flipped copy a reflection at fractions is drawn from, kept between frames.
    CompositeBuffer ReflectionScratch{};
    KeyedRecordMap<MetaSourceRegion> SourceRegionKeys;
    WholeMotionTrack<MetaPosition1> Motion1Keys;
    WholeMotionTrack<MetaPosition2> Motion2Keys;
    WholeMotionTrack<MetaPosition> MotionKeys;
    KeyTrack<MotionPosValue> PosTrack;
    // What the motion paths may take together; declared first, so that it outlives them.
    MotionPathBudget PathBudget{kMotionPathCapBytes, kMaxKeys, kPathFloorBytes};
    std::map<float, CMotionPath> MotionPaths;  // per constant-speed segment, by its start time
    bool MotionPathsStale = false;  // a rebuild was cut short; SetOutput builds them again
    KeyTrack<MotionSizeValue> SizeTrack;
    KeyTrack<MotionShapeValue> ShapeTrack;
    KeyTrack<MotionCenterOffsetValue> CenterOffsetTrack;
    KeyTrack<MotionDegreeValue> DegreeTrack;
    KeyTrack<MotionOpacityValue> OpacityTrack;
    KeyTrack<MotionS3DValue> S3DTrack;
    KeyedRecordMap<MetaShape> ChromaKeyKeys;
    std::vector<float> KeyTimes;
    std::vector<RenderInstance> Instances;
    ::Quenlet* Decoder = nullptr;
    platform::ModuleHandle DecoderModule = nullptr;
    uint32_t DecodeOption = 0;
    uint32_t FullFrameResult = 0;
    uint32_t SettingsChanged = 0;
    float PixelAspect = 1.0f;
    // Shared with the preload thread, which may read or write them at any time.
    std::atomic<uint32_t> PreloadRunning{0};
    std::atomic<uint32_t> PreloadStop{0};
    // StopPreload calls still waiting for the thread; under PreloadStateLock.
    uint32_t PendingPreloadStops = 0;
    platform::Thread PreloadThread;
    platform::ModuleHandle VelmoraModule = nullptr;
    ::Velmora* Velmora = nullptr;
    platform::ModuleHandle DorvixModule = nullptr;
    ::Dorvix* Dorvix = nullptr;

    // Stale marks: what a change leaves to be rebuilt by the next render or query.
    void MarkLayers(uint8_t layerBits);
    void InvalidateRenderCache();
    void MarkSourceCopyStale();
    void MarkSourceCopyStaleInWorkingMode();
    void ReleaseCombinedLayer();
    // Ends every edit of the motion keys.
    void InvalidateAfterKeyEdit();

    // The stereoscopic module's object, loaded on first need; null when it cannot be had.
    // The pointer is read under StereoLibLock; the object lives as long as the engine.
    ::Dorvix* LoadDorvix();
    // Derives KeyStats from the chroma-key settings.
    void DeriveKeyStatistics();
    // Discards every motion path and builds them again for the position keys; nothing
    // while there are no paths.
    void RebuildAllMotionPaths();
    // Discards every motion path.
    void ClearMotionPaths();

private:
    // What a frame decode reads of the engine, copied. May throw std::bad_alloc.
    FrameDecodeSettings CurrentFrameDecodeSettings();
    // Makes files (swapped in) the sequence's list, named by animationPath, and selects its
    // frames; the old list's frames are freed and a preload still decoding them is asked
    // to stop. On failure nothing changes.
    HRESULT AdoptSequenceFiles(std::vector<std::u16string>* files,
                               std::u16string_view animationPath, bool thinLongSeries);
    // The host's paths as the sequence's list of file names; E_INVALIDARG for a path that
    // names no file.
    HRESULT AdoptImageList(uint32_t count, const WCHAR* const* paths, bool thinLongSeries);
    // On the host's thread: copies what load needs, frees the decoded frames and gives the
    // new selection one empty slot per file.
    HRESULT BeginSequenceLoad(SequenceLoad* load);
    // Decodes the files of load into their slots. S_FALSE when the memory budget stopped
    // it, E_ABORT when asked to stop, E_FAIL when its list was replaced; otherwise the
    // result of the last file. Runs on the host's thread or on the preload thread.
    HRESULT RunSequenceLoad(const SequenceLoad& load);
    // Frees every decoded frame. Under FrameCacheLock.
    void DiscardDecodedFrames();
    // Hands frame to the host by the size protocol of GetAnimationFrame.
    HRESULT DeliverAnimationFrame(const FrameBuffer& frame, BYTE* dst, int32_t* width,
                                  int32_t* height, int32_t* pitch);

    // The main picture render shared by the plain render (eye null) and the views.
    HRESULT DrawMainPicture(BYTE* dst, float t, uint32_t half, const uint32_t* eye);

    // Width and height in output pixels of the largest placement of the picture over its
    // keys (or of MainView.Position without keys), in the box rule of GetDecodeSize.
    void LargestKeyedPictureSize(float* width, float* height);
    // The image-sequence step of PrepareMainSource: the cached frame at CurrentFrameIndex, or
    // the picture named by Source.FileName as a placeholder until frames are decoded.
    HRESULT ImportSequenceFrame(uint32_t half);
    // Commits MainView.SourceBuffer anew for a width x height picture.
    HRESULT CommitSourceBuffer(int32_t width, int32_t height);

    template <typename Record>
    void StoreEffectRecord(Record* stored, const Record& in, bool layerFieldsChanged,
                           uint8_t layerBit);
    void CreateDecoder();
    void LoadVelmora();
    void ReleaseSiblingModules();
};

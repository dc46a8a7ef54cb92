// Host interface of the picture-in-picture engine.
//
// A host creates one engine object per picture-in-picture effect with GetPiPHost,
// drives it only through the operations of IVOM_Picture (in this fixed order: the
// host calls them through the table of virtual operations) and destroys it with
// ReleasePiPHost. The parameter records below cross that boundary by pointer, so
// their field order and widths are part of the contract.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

// ---------------------------------------------------------------------------
// XML element nodes
// ---------------------------------------------------------------------------

// Receives the attributes of an element one by one, in document order. A failing result
// ends the enumeration and is handed back by IXMLDOMNode::EnumerateAttributes.
class IXMLAttributeVisitor {
public:
    virtual HRESULT Visit(const char* name, const char* value) = 0;

protected:
    ~IXMLAttributeVisitor() = default;
};

// An element of an XML document, as the engine's state writer and reader see it. The import
// and export operations take an element of the host's own document through this class: a host
// on pugixml wraps its node with VOM_PugiNode.h, a host on another DOM implements it.
//
// Texts cross this class as NUL-terminated UTF-8 (interface text elsewhere is UTF-16); the
// names the engine asks for are ASCII. Every node returned carries one reference that its
// receiver gives back with Release(); nodes passed in are borrowed. No operation lets an
// exception out.
//
// The text reads follow one two-call protocol: `*bytes` holds the buffer's capacity with its
// NUL on entry and the text's length without it on return; a null buffer asks for the length
// only (S_OK); a text that does not fit leaves an empty buffer and gives E_INVALIDARG.
class IXMLDOMNode {
public:
    // The element's name.
    virtual HRESULT GetName(char* buffer, uint32_t* bytes) = 0;
    // The first child element named `name`, or null.
    virtual IXMLDOMNode* FirstChild(const char* name) = 0;
    // The next element named `name` after this one under the same parent, or null: with
    // FirstChild it walks the children of one name in document order.
    virtual IXMLDOMNode* NextSibling(const char* name) = 0;
    // A new last child element named `name`, made in this node's own document; null on failure.
    virtual IXMLDOMNode* AppendChild(const char* name) = 0;
    // The value of the attribute `name`; E_FAIL, with an empty buffer and a length of 0, when
    // the element has none.
    virtual HRESULT GetAttribute(const char* name, char* buffer, uint32_t* bytes) = 0;
    // Sets the attribute `name`, replacing the value of one that exists.
    virtual HRESULT SetAttribute(const char* name, const char* value) = 0;
    virtual HRESULT EnumerateAttributes(IXMLAttributeVisitor* visitor) = 0;
    virtual void Release() = 0;

protected:
    ~IXMLDOMNode() = default;
};

// ---------------------------------------------------------------------------
// Parameter records
// ---------------------------------------------------------------------------

struct MetaBufferSource {
    int32_t Width;
    int32_t Height;
    BYTE* Bits;
    int32_t Stride;
    BOOL FillAlpha;
};

struct MetaSource {
    // 0 colour, 1 picture file, 2 file never decoded, 3 host buffer, 4 image sequence
    int32_t Type;
    int32_t S3DSourceMode;
    WCHAR FileName[MAX_PATH_UNITS];
    int32_t ImageStereoMode;
    BOOL UseAlpha;
    BOOL SrcFixed;
    int32_t SrcAspectRatioX;
    int32_t SrcAspectRatioY;
    int32_t SrcStretchMode;
    int32_t DrawFlipType;
    int32_t Subtype;
    BOOL ShowShadowBorderColorKey;
    uint32_t AnimationDuration;
};

struct MetaColorSource {
    int32_t Width;
    int32_t Height;
    COLORREF Color1;
    COLORREF Color2;
    int32_t GradType;
    uint8_t Alpha;
};

struct MetaSourceRegion {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    float Degree;
};

struct MetaShape {
    float ChromaKey_Version;
    BOOL EnableColorKey;
    COLORREF ColorKey;
    int32_t ColorKeyRangeH;
    int32_t ColorKeyRangeS;
    uint8_t ColorKeyRange;
    float ColorKeyEdgeSharpness;
    int32_t ColorKeyCoordinateX;
    int32_t ColorKeyCoordinateY;
    WCHAR MaskFile[MAX_PATH_UNITS];
    int32_t MaskStretchMode;
    float MaskStretchFactorX0;
    float MaskStretchFactorX1;
    float MaskStretchFactorY0;
    float MaskStretchFactorY1;
    int32_t MaskStretchBGAlpha;
    int32_t MaskBlurRadius;
    uint8_t Reserved[20];
};

struct MetaFace {
    BOOL Enable;
    uint8_t Alpha;
    int32_t BlurRadius;
    BOOL EnableBlendingColor;
    COLORREF BlendingColor;
};

struct MetaBorder {
    BOOL Enable;
    int32_t Size;
    COLORREF Color1;
    COLORREF Color2;
    COLORREF Color3;
    COLORREF Color4;
    int32_t GradColorNum;
    int32_t GradType;
    uint8_t Alpha;
    int32_t BlurRadius;
    int32_t BorderType;
    int32_t ValueType;
};

struct MetaShadow {
    BOOL EnableShape;
    BOOL EnableBorder;
    COLORREF Color1;
    COLORREF Color2;
    int32_t GradType;
    uint8_t Alpha;
    int32_t BlurRadius;
    float OffsetX;
    float OffsetY;
    BOOL Height;
    float OffsetS3Ddepth;
};

struct MetaPosition {
    float X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    float Width;
    float Height;
    float RectCenterX;
    float RectCenterY;
    float Degree;
    uint8_t Alpha;
    float CenterX;
    float CenterY;
    float TangentVectorX1, TangentVectorY1, TangentVectorX2, TangentVectorY2;
    BOOL EnableS3Ddepth;
    float S3Ddepth;
};

struct MetaPosition1 {
    float CenterX;
    float CenterY;
    float Width;
    float Height;
    float Degree;
    uint8_t Alpha;
    float TangentVectorX1, TangentVectorY1, TangentVectorX2, TangentVectorY2;
    BOOL EnableS3Ddepth;
    float S3Ddepth;
};

struct MetaPosition2 {
    float X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    uint8_t Alpha;
    float CenterX;
    float CenterY;
    float TangentVectorX1, TangentVectorY1, TangentVectorX2, TangentVectorY2;
    BOOL EnableS3Ddepth;
    float S3Ddepth;
};

struct MetaReflection {
    BOOL Enable;
    float Offset;
    float BottomAlpha;
};

struct MetaMotionBlur {
    BOOL Enable;
    float Strength;
    int32_t FrameSamples;
};

struct MetaS3D {
    uint32_t DistanceType;
    float DepthLowerBound;
    float DepthUpperBound;
};

struct MetaPicture {
    int32_t PosType;
    int32_t Interpolation;
};

struct MetaOutput {
    int32_t Width;
    int32_t Height;
    int32_t Stride;
    int32_t OutputAspectRatioX;
    int32_t OutputAspectRatioY;
    int32_t Source;
    int32_t Spare;
    int32_t OutputQuality;
    uint32_t YUVFormat;
    float VisibleRect[4];  // x, y, width, height as fractions of the frame
    int32_t WorkerCount;
    int32_t WorkingMode;
    BOOL UseSourceAlpha;
    int32_t StereoOutputMode;
    uint32_t Duration;
    int32_t ScreenDiagonal;
    int32_t ScreenAspectRationX;
    int32_t ScreenAspectRationY;
    float FrameRate;
};

// Interpolation data of one keyframe as the host passes and receives it.
struct EaseParams {
    float Keyframe;
    uint32_t PInterp;
    double InterpT;
    float EaseST;
    float EaseET;
    double CV1x;
    double CV1y;
    double CV2x;
    double CV2y;
    double EaseInS;
    double EaseOutS;
};

// clang-format off
static_assert(sizeof(MetaBufferSource) == 24 && offsetof(MetaBufferSource, Bits) == 8 &&
              offsetof(MetaBufferSource, Stride) == 16);
static_assert(sizeof(MetaSource) == 568 && offsetof(MetaSource, FileName) == 8 &&
              offsetof(MetaSource, ImageStereoMode) == 528 &&
              offsetof(MetaSource, AnimationDuration) == 564);
static_assert(sizeof(MetaColorSource) == 24 && offsetof(MetaColorSource, Alpha) == 20);
static_assert(sizeof(MetaSourceRegion) == 20);
static_assert(sizeof(MetaShape) == 604 && offsetof(MetaShape, ColorKeyRange) == 20 &&
              offsetof(MetaShape, ColorKeyEdgeSharpness) == 24 &&
              offsetof(MetaShape, MaskFile) == 36 && offsetof(MetaShape, MaskStretchMode) == 556 &&
              offsetof(MetaShape, Reserved) == 584);
static_assert(sizeof(MetaFace) == 20 && offsetof(MetaFace, BlurRadius) == 8);
static_assert(sizeof(MetaBorder) == 48 && offsetof(MetaBorder, Alpha) == 32 &&
              offsetof(MetaBorder, ValueType) == 44);
static_assert(sizeof(MetaShadow) == 44 && offsetof(MetaShadow, Alpha) == 20 &&
              offsetof(MetaShadow, OffsetS3Ddepth) == 40);
static_assert(sizeof(MetaPosition) == 88 && offsetof(MetaPosition, Alpha) == 52 &&
              offsetof(MetaPosition, CenterX) == 56 && offsetof(MetaPosition, S3Ddepth) == 84);
static_assert(sizeof(MetaPosition1) == 48 && offsetof(MetaPosition1, Alpha) == 20 &&
              offsetof(MetaPosition1, S3Ddepth) == 44);
static_assert(sizeof(MetaPosition2) == 68 && offsetof(MetaPosition2, Alpha) == 32 &&
              offsetof(MetaPosition2, S3Ddepth) == 64);
static_assert(sizeof(MetaReflection) == 12 && sizeof(MetaMotionBlur) == 12 && sizeof(MetaS3D) == 12);
static_assert(sizeof(MetaPicture) == 8);
static_assert(sizeof(MetaOutput) == 88 && offsetof(MetaOutput, VisibleRect) == 36 &&
              offsetof(MetaOutput, WorkerCount) == 52 && offsetof(MetaOutput, Duration) == 68 &&
              offsetof(MetaOutput, FrameRate) == 84);
static_assert(sizeof(EaseParams) == 72 && offsetof(EaseParams, InterpT) == 8 &&
              offsetof(EaseParams, CV1x) == 24 && offsetof(EaseParams, EaseOutS) == 64);
// clang-format on

// The placement of the picture at one time in output pixels.
struct RenderPlacement {
    uint32_t IsRect;  // the corners are the plain unit square
    float CenterX;
    float CenterY;
    float Width;  // keyframed rectangles: unrounded, from the keyed size
    float Height;
    RECT Rect;
    float Degree;
    float Cos;
    float Sin;
    float CornerX1, CornerY1, CornerX2, CornerY2, CornerX3, CornerY3, CornerX4, CornerY4;
    uint8_t Alpha;
    BOOL EnableS3Ddepth;
    float S3Ddepth;
    float Disparity;  // horizontal stereoscopic shift in output pixels
    uint32_t Keyframed;
};

// Drawing parameters of the picture at one time (GetRenderParams). Fields whose source
// value lies outside the field's range keep what the host put there.
struct RenderParams {
    int32_t SourceWidth;
    int32_t SourceHeight;
    int32_t SourceStride;
    RECT SourceRect;
    float SourceRectF[4];  // left, top, right, bottom
    int32_t SrcAspectRatioX;
    int32_t SrcAspectRatioY;
    BOOL UseAlpha;
    int32_t S3DSourceMode;
    int32_t SrcStretchMode;
    int32_t DrawFlipType;
    WCHAR MaskPath[MAX_PATH_UNITS];
    int32_t MaskStretchMode;
    float MaskStretchFactorX0;
    float MaskStretchFactorX1;
    float MaskStretchFactorY0;
    float MaskStretchFactorY1;
    int32_t MaskStretchBGAlpha;
    int32_t MaskBlurRadius;
    float ChromaKey_Version;
    BOOL EnableColorKey;
    COLORREF ColorKey;
    float KeyHue;  // radians
    int32_t KeySaturation;
    int32_t KeyLuma;
    int32_t KeyClass;
    float RangeHRadians;
    int32_t RangeS;
    int32_t Range;
    float EdgeSharpness;
    int32_t ColorKeyCoordinateX;
    int32_t ColorKeyCoordinateY;
    MetaFace Face;
    BOOL BorderEnable;
    int32_t BorderSize;
    int32_t BorderValueType;
    COLORREF BorderColor1;
    COLORREF BorderColor2;
    COLORREF BorderColor3;
    COLORREF BorderColor4;
    int32_t BorderGradColorNum;
    int32_t BorderGradType;
    uint8_t BorderAlpha;
    int32_t BorderBlurRadius;
    int32_t BorderType;
    BOOL ShadowEnableShape;
    BOOL ShadowEnableBorder;
    COLORREF ShadowColor1;
    COLORREF ShadowColor2;
    int32_t ShadowGradType;
    float ShadowOffsetX;
    float ShadowOffsetY;
    uint8_t ShadowAlpha;
    int32_t ShadowBlurRadius;
    ::RenderPlacement RenderPlacement;
    int32_t OutputWidth;
    int32_t OutputHeight;
    int32_t OutputStride;
    float VisibleRect[4];
    int32_t OutputAspectRatioX;
    int32_t OutputAspectRatioY;
    int32_t WorkerCount;
    int32_t OutputQuality;
    int32_t WorkingMode;
    int32_t YUVFormat;
    int32_t BlendVariant;
    int32_t OutputSpare;
    int32_t StereoOutputMode;
    int32_t ScreenDiagonal;
    int32_t ScreenAspectRationX;
    int32_t ScreenAspectRationY;
    MetaReflection Reflection;
    BOOL MotionBlurEnable;
    // The motion of the picture since the frame before, for motion blur.
    struct {
        float Strength;
        int32_t FrameSamples;
        float Dx;  // output pixels
        float Dy;
        float WidthRatio;
        float HeightRatio;
        float DegreeDelta;
    } MotionBlurVector;
};

// clang-format off
static_assert(sizeof(RenderPlacement) == 100 && offsetof(RenderPlacement, CenterX) == 4 &&
              offsetof(RenderPlacement, CenterY) == 8 && offsetof(RenderPlacement, Width) == 12 &&
              offsetof(RenderPlacement, Height) == 16 && offsetof(RenderPlacement, Rect) == 20 &&
              offsetof(RenderPlacement, Degree) == 36 && offsetof(RenderPlacement, Cos) == 40 &&
              offsetof(RenderPlacement, Sin) == 44 && offsetof(RenderPlacement, CornerX1) == 48 &&
              offsetof(RenderPlacement, CornerY1) == 52 &&
              offsetof(RenderPlacement, CornerX2) == 56 &&
              offsetof(RenderPlacement, CornerY2) == 60 &&
              offsetof(RenderPlacement, CornerX3) == 64 &&
              offsetof(RenderPlacement, CornerY3) == 68 &&
              offsetof(RenderPlacement, CornerX4) == 72 &&
              offsetof(RenderPlacement, CornerY4) == 76 && offsetof(RenderPlacement, Alpha) == 80 &&
              offsetof(RenderPlacement, EnableS3Ddepth) == 84 &&
              offsetof(RenderPlacement, S3Ddepth) == 88 &&
              offsetof(RenderPlacement, Disparity) == 92 &&
              offsetof(RenderPlacement, Keyframed) == 96);
static_assert(offsetof(RenderParams, SourceHeight) == 4 &&
              offsetof(RenderParams, SourceStride) == 8 &&
              offsetof(RenderParams, SourceRect) == 12 &&
              offsetof(RenderParams, SourceRectF) == 28 &&
              offsetof(RenderParams, SrcAspectRatioX) == 44 &&
              offsetof(RenderParams, SrcAspectRatioY) == 48 &&
              offsetof(RenderParams, UseAlpha) == 52 &&
              offsetof(RenderParams, S3DSourceMode) == 56 &&
              offsetof(RenderParams, SrcStretchMode) == 60 &&
              offsetof(RenderParams, DrawFlipType) == 64 && offsetof(RenderParams, MaskPath) == 68 &&
              offsetof(RenderParams, MaskStretchMode) == 588 &&
              offsetof(RenderParams, MaskStretchFactorX0) == 592 &&
              offsetof(RenderParams, MaskStretchFactorX1) == 596 &&
              offsetof(RenderParams, MaskStretchFactorY0) == 600 &&
              offsetof(RenderParams, MaskStretchFactorY1) == 604 &&
              offsetof(RenderParams, MaskStretchBGAlpha) == 608 &&
              offsetof(RenderParams, MaskBlurRadius) == 612 &&
              offsetof(RenderParams, ChromaKey_Version) == 616 &&
              offsetof(RenderParams, EnableColorKey) == 620 &&
              offsetof(RenderParams, ColorKey) == 624 && offsetof(RenderParams, KeyHue) == 628 &&
              offsetof(RenderParams, KeySaturation) == 632 &&
              offsetof(RenderParams, KeyLuma) == 636 && offsetof(RenderParams, KeyClass) == 640 &&
              offsetof(RenderParams, RangeHRadians) == 644 &&
              offsetof(RenderParams, RangeS) == 648 && offsetof(RenderParams, Range) == 652 &&
              offsetof(RenderParams, EdgeSharpness) == 656 &&
              offsetof(RenderParams, ColorKeyCoordinateX) == 660 &&
              offsetof(RenderParams, ColorKeyCoordinateY) == 664 &&
              offsetof(RenderParams, Face) == 668);
static_assert(offsetof(RenderParams, BorderEnable) == 688 &&
              offsetof(RenderParams, BorderSize) == 692 &&
              offsetof(RenderParams, BorderValueType) == 696 &&
              offsetof(RenderParams, BorderColor1) == 700 &&
              offsetof(RenderParams, BorderColor2) == 704 &&
              offsetof(RenderParams, BorderColor3) == 708 &&
              offsetof(RenderParams, BorderColor4) == 712 &&
              offsetof(RenderParams, BorderGradColorNum) == 716 &&
              offsetof(RenderParams, BorderGradType) == 720 &&
              offsetof(RenderParams, BorderAlpha) == 724 &&
              offsetof(RenderParams, BorderBlurRadius) == 728 &&
              offsetof(RenderParams, BorderType) == 732 &&
              offsetof(RenderParams, ShadowEnableShape) == 736 &&
              offsetof(RenderParams, ShadowEnableBorder) == 740 &&
              offsetof(RenderParams, ShadowColor1) == 744 &&
              offsetof(RenderParams, ShadowColor2) == 748 &&
              offsetof(RenderParams, ShadowGradType) == 752 &&
              offsetof(RenderParams, ShadowOffsetX) == 756 &&
              offsetof(RenderParams, ShadowOffsetY) == 760 &&
              offsetof(RenderParams, ShadowAlpha) == 764 &&
              offsetof(RenderParams, ShadowBlurRadius) == 768 &&
              offsetof(RenderParams, RenderPlacement) == 772);
static_assert(offsetof(RenderParams, OutputWidth) == 872 &&
              offsetof(RenderParams, OutputHeight) == 876 &&
              offsetof(RenderParams, OutputStride) == 880 &&
              offsetof(RenderParams, VisibleRect) == 884 &&
              offsetof(RenderParams, OutputAspectRatioX) == 900 &&
              offsetof(RenderParams, OutputAspectRatioY) == 904 &&
              offsetof(RenderParams, WorkerCount) == 908 &&
              offsetof(RenderParams, OutputQuality) == 912 &&
              offsetof(RenderParams, WorkingMode) == 916 &&
              offsetof(RenderParams, YUVFormat) == 920 &&
              offsetof(RenderParams, BlendVariant) == 924 &&
              offsetof(RenderParams, OutputSpare) == 928 &&
              offsetof(RenderParams, StereoOutputMode) == 932 &&
              offsetof(RenderParams, ScreenDiagonal) == 936 &&
              offsetof(RenderParams, ScreenAspectRationX) == 940 &&
              offsetof(RenderParams, ScreenAspectRationY) == 944 &&
              offsetof(RenderParams, Reflection) == 948 &&
              offsetof(RenderParams, MotionBlurEnable) == 960 &&
              offsetof(RenderParams, MotionBlurVector) == 964 && sizeof(RenderParams) == 992);
// clang-format on

// ---------------------------------------------------------------------------
// The engine object's interface. The order of the operations is the order of
// the table of virtual operations: never add, remove, move or overload one.
// ---------------------------------------------------------------------------

class IVOM_Picture {
public:
    // clang-format off
    virtual HRESULT SetSourceRegion(const MetaSourceRegion* region) = 0;               // 0
    virtual HRESULT SetColorSource(const MetaColorSource* src) = 0;                    // 1
    virtual HRESULT SetBufferSource(const MetaBufferSource* src) = 0;                  // 2
    virtual HRESULT SetSource(const MetaSource* src) = 0;                              // 3
    virtual HRESULT SetShape(const MetaShape* shape) = 0;                              // 4
    virtual HRESULT SetFace(const MetaFace* face) = 0;                                 // 5
    virtual HRESULT SetBorder(const MetaBorder* border) = 0;                           // 6
    virtual HRESULT SetShadow(const MetaShadow* shadow) = 0;                           // 7
    virtual HRESULT SetPosition(const MetaPosition* pos) = 0;                          // 8
    virtual HRESULT SetPosType(const MetaPicture* pic) = 0;                            // 9
    virtual HRESULT SetOutput(const MetaOutput* out) = 0;                              // 10
    virtual HRESULT GetSourceRegion(MetaSourceRegion* out) = 0;                        // 11
    virtual HRESULT GetColorSource(MetaColorSource* out) = 0;                          // 12
    virtual HRESULT GetBufferSource(MetaBufferSource* out) = 0;                        // 13
    virtual HRESULT GetSource(MetaSource* out) = 0;                                    // 14
    virtual HRESULT GetShape(MetaShape* out) = 0;                                      // 15
    virtual HRESULT GetFace(MetaFace* out) = 0;                                        // 16
    virtual HRESULT GetBorder(MetaBorder* out) = 0;                                    // 17
    virtual HRESULT GetShadow(MetaShadow* out) = 0;                                    // 18
    virtual HRESULT GetPosition(MetaPosition* out) = 0;                                // 19
    virtual HRESULT GetPosType(MetaPicture* out) = 0;                                  // 20
    virtual HRESULT GetOutput(MetaOutput* out) = 0;                                    // 21
    virtual HRESULT AddSourceRegionKeyframe(float t, const MetaSourceRegion* region) = 0;  // 22
    virtual HRESULT RemoveSourceRegionKeyframe(float t) = 0;                           // 23
    virtual HRESULT ClearSourceRegionKeyframes() = 0;                                  // 24
    virtual uint32_t GetSourceRegionKeyframeCount() = 0;                               // 25
    virtual HRESULT GetFirstSourceRegionKeyframe(float* t, MetaSourceRegion* out) = 0;  // 26
    virtual HRESULT GetNextSourceRegionKeyframe(float* t, MetaSourceRegion* out) = 0;   // 27
    virtual HRESULT ApplySourceRegionKeyframes(float t) = 0;                           // 28
    virtual HRESULT AddMotionKeyframe(float t, const MetaPosition* value, uint32_t trackFlag,
                                      const uint32_t* interp, const EaseParams* ease,
                                      BOOL replace) = 0;                               // 29
    virtual HRESULT RemoveMotionKeyframe(float t, uint32_t trackFlag) = 0;             // 30
    virtual HRESULT ClearMotionKeyframes() = 0;                                        // 31
    virtual uint32_t GetMotionKeyframeCount(uint32_t trackFlag) = 0;                   // 32
    virtual HRESULT GetFirstMotionKeyframe(float* t, void* value, uint32_t trackFlag) = 0;  // 33
    virtual HRESULT GetNextMotionKeyframe(float* t, void* value, uint32_t trackFlag) = 0;   // 34
    virtual HRESULT ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) = 0;  // 35
    virtual HRESULT LoadXml(const WCHAR* xmlText) = 0;                                 // 36
    virtual HRESULT SaveXmlToBuffer(BYTE* buffer, uint32_t* byteCount) = 0;            // 37
    virtual HRESULT LoadXmlFile(const WCHAR* path) = 0;                                // 38
    virtual HRESULT SaveXmlFile(const WCHAR* path) = 0;                                // 39
    virtual HRESULT ImportXmlNode(IXMLDOMNode* parent) = 0;                            // 40
    virtual HRESULT ExportXmlNode(IXMLDOMNode* parent) = 0;                            // 41
    virtual HRESULT PrepareSource() = 0;                                               // 42
    virtual HRESULT ReleaseBuffers() = 0;                                              // 43
    virtual HRESULT RenderFrame(BYTE* dst, float t) = 0;                               // 44
    virtual HRESULT CalcMotionTangents() = 0;                                          // 45
    virtual HRESULT SetReferencePath(const WCHAR* path) = 0;                           // 46
    virtual HRESULT GetDrawnRect(RECT* out) = 0;                                       // 47
    virtual HRESULT GetRequiredSourceSize(SIZE* out) = 0;                              // 48
    virtual HRESULT GetPixelColor(const BYTE* bits, int32_t width, int32_t height,
                                  COLORREF* color, int32_t x, int32_t y) = 0;          // 49
    virtual HRESULT PickKeyColor(BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                 COLORREF* color, int32_t x, int32_t y) = 0;           // 50
    virtual HRESULT Reserved51() = 0;                                                  // 51
    virtual HRESULT Reserved52() = 0;                                                  // 52
    virtual HRESULT DetectBackgroundColor(const BYTE* bits, int32_t width, int32_t height,
                                          int32_t pitch, COLORREF* color, double* percent,
                                          int32_t* tolerance) = 0;                     // 53
    virtual HRESULT SetDecodeOption(uint32_t value) = 0;                               // 54
    virtual uint32_t GetDecodeOption() = 0;                                            // 55
    virtual int32_t GetFullState() = 0;                                                // 56
    virtual HRESULT GetMotionKeyframe(int32_t index, float* t, void* value,
                                      uint32_t trackFlag) = 0;                         // 57
    virtual HRESULT GetFitSourceSize(SIZE* out) = 0;                                   // 58
    virtual HRESULT InsertKeyframesAtTime(float t, uint32_t trackFlag) = 0;            // 59
    virtual int32_t MeasureChromaKeyTime(int32_t runs) = 0;                            // 60
    virtual HRESULT RenderInstanceFrame(const BYTE* src, BYTE* dst, float t,
                                        int32_t index) = 0;                            // 61
    virtual HRESULT SetInstanceCount(int32_t count) = 0;                               // 62
    virtual HRESULT SetS3DDistanceType(uint32_t distanceType) = 0;                     // 63
    virtual HRESULT GetS3DDistance(MetaS3D* out) = 0;                                  // 64
    virtual HRESULT GetRenderParams(float t, RenderParams* out) = 0;                   // 65
    virtual float GetMemoryUsage(IXMLDOMNode* node, uint32_t category) = 0;            // 66
    virtual int32_t GetHueOfColor(COLORREF color) = 0;                                 // 67
    virtual HRESULT GetMaxPictureSize(SIZE* out) = 0;                                  // 68
    virtual HRESULT GetPictureFileSize(const WCHAR* path, SIZE* out) = 0;              // 69
    virtual HRESULT ClearEffectTracks(uint32_t trackFlag) = 0;                         // 70
    virtual HRESULT SetReflection(const MetaReflection* refl) = 0;                     // 71
    virtual HRESULT GetReflection(MetaReflection* out) = 0;                            // 72
    virtual HRESULT SetAnimationFolder(const WCHAR* filePath) = 0;                     // 73
    virtual HRESULT LoadAnimationFrames() = 0;                                         // 74
    virtual HRESULT ReleaseAnimationFrames() = 0;                                      // 75
    virtual HRESULT GetAnimationImageCount(size_t* count) = 0;                         // 76
    virtual HRESULT GetAnimationImageName(uint32_t index, WCHAR* buffer,
                                          uint32_t* length) = 0;                       // 77
    virtual HRESULT GetAnimationFrame(float t, BYTE* dst, int32_t* width, int32_t* height,
                                      int32_t* pitch) = 0;                             // 78
    virtual void SetAnimationPreload(BOOL enable) = 0;                                 // 79
    virtual HRESULT SetAnimationImageList(uint32_t count, const WCHAR* const* paths) = 0;  // 80
    virtual HRESULT SetMotionBlur(const MetaMotionBlur* blur) = 0;                     // 81
    virtual HRESULT GetMotionBlur(MetaMotionBlur* out) = 0;                            // 82
    virtual HRESULT AddChromaKeyKeyframe(float t, const MetaShape* shape) = 0;         // 83
    virtual HRESULT RemoveChromaKeyKeyframe(float t) = 0;                              // 84
    virtual HRESULT ClearChromaKeyKeyframes() = 0;                                     // 85
    virtual uint32_t GetChromaKeyKeyframeCount() = 0;                                  // 86
    virtual HRESULT GetFirstChromaKeyKeyframe(float* t, MetaShape* out) = 0;           // 87
    virtual HRESULT GetNextChromaKeyKeyframe(float* t, MetaShape* out) = 0;            // 88
    virtual HRESULT Reserved89(float t) = 0;                                           // 89
    virtual HRESULT AddMotionKeyframes(uint32_t trackFlag, uint32_t count, const float* times,
                                       const void* a0, const void* a1, const void* a2,
                                       const void* a3, const void* a4, const void* a5,
                                       const void* a6, const void* a7) = 0;            // 90
    virtual HRESULT ExportXmlNodeEx(IXMLDOMNode* parent, BOOL skipSync) = 0;           // 91
    virtual HRESULT AddMotionKeyframesEx(uint32_t trackFlag, uint32_t count, const float* times,
                                         const uint32_t* interp, const uint32_t* pinterp,
                                         const double* interpT, const double* cv,
                                         const void* a0, const void* a1, const void* a2,
                                         const void* a3, const void* a4, const void* a5,
                                         const void* a6, const void* a7) = 0;          // 92
    virtual void SetLoadMotionKeys(BOOL enable) = 0;                                   // 93
    virtual HRESULT RemoveMotionKeyframesInRange(float from, float to,
                                                 uint32_t trackFlag) = 0;              // 94
    virtual HRESULT OffsetTrackKeyframes(uint32_t trackFlag, float from, float to,
                                         const void* d0, const void* d1, const void* d2,
                                         const void* d3, const void* d4, const void* d5,
                                         const void* d6, const void* d7) = 0;          // 95
    virtual HRESULT GetFirstMotionKeyframeEx(uint32_t trackFlag, float* t, void* value,
                                             uint32_t* interp, EaseParams* ease) = 0;  // 96
    virtual HRESULT GetNextMotionKeyframeEx(uint32_t trackFlag, float* t, void* value,
                                            uint32_t* interp, EaseParams* ease) = 0;   // 97
    virtual HRESULT GetTrackKeyframe(uint32_t trackFlag, int32_t index, float* t, void* value,
                                     uint32_t* interp, EaseParams* ease) = 0;          // 98
    virtual HRESULT SetTrackKeyframeEase(uint32_t trackFlag, uint32_t index, uint32_t easeType,
                                         const double* strengths) = 0;                 // 99
    virtual HRESULT SetPosEaseSpan(uint32_t trackFlag, uint32_t first, uint32_t last,
                                   uint32_t easeType, const double* easeIn,
                                   const double* easeOut) = 0;                         // 100
    virtual HRESULT ResetTrackEase(uint32_t trackFlag) = 0;                            // 101
    virtual ~IVOM_Picture() = default;                                                 // 102
    // clang-format on
};

#define VOM_EXPORT extern "C" __attribute__((visibility("default")))

// A new engine object with every record at its default, or null when it cannot be made.
VOM_EXPORT IVOM_Picture* GetPiPHost();
// Destroys an engine object; null is accepted. Always returns 0.
VOM_EXPORT int32_t ReleasePiPHost(IVOM_Picture* picture);

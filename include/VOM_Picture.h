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

// The version of this interface: the order and signatures of the operations of IVOM_Picture
// and the layout of the records. It is the library's SONAME (libVOM_Picture.so.1), so a host
// built against one version never loads an engine of another.
#define VOM_PICTURE_INTERFACE_VERSION 1

// ---------------------------------------------------------------------------
// Names for the numbers a host passes. The record fields and operation arguments stay plain
// integers (their widths are the contract); these are the values they take.
// ---------------------------------------------------------------------------

// trackFlag of the keyframe operations: which key container an operation works on. 0 is the
// whole-motion map (every field of MetaPosition keyed together); the others are effect tracks,
// each keying only its own fields of MetaPosition, and may be or-ed together where an
// operation writes or clears several tracks at once (AddMotionKeyframe, ClearEffectTracks,
// InsertKeyframesAtTime).
inline constexpr uint32_t VOM_TRACK_WHOLE_MOTION = 0;
inline constexpr uint32_t VOM_TRACK_POSITION = 1;       // CenterX, CenterY and the tangents
inline constexpr uint32_t VOM_TRACK_SIZE = 2;           // Width, Height
inline constexpr uint32_t VOM_TRACK_SHAPE = 4;          // the corners X1, Y1 ... X4, Y4
inline constexpr uint32_t VOM_TRACK_CENTER_OFFSET = 8;  // RectCenterX, RectCenterY
inline constexpr uint32_t VOM_TRACK_DEGREE = 16;        // Degree
inline constexpr uint32_t VOM_TRACK_OPACITY = 32;       // Alpha
inline constexpr uint32_t VOM_TRACK_S3D = 64;           // EnableS3Ddepth, S3Ddepth
inline constexpr uint32_t VOM_TRACK_ALL = 127;          // the seven effect tracks

// MetaSource::Type: where the picture comes from.
inline constexpr int32_t VOM_SOURCE_COLOR = 0;           // MetaColorSource
inline constexpr int32_t VOM_SOURCE_PICTURE_FILE = 1;    // MetaSource::FileName, decoded
inline constexpr int32_t VOM_SOURCE_UNDECODED_FILE = 2;  // a file name kept, never decoded
inline constexpr int32_t VOM_SOURCE_HOST_BUFFER = 3;     // MetaBufferSource
inline constexpr int32_t VOM_SOURCE_IMAGE_SEQUENCE = 4;  // SetAnimationFolder or ...ImageList

// MetaOutput::YUVFormat: the pixel layout of the host frame and of a host-buffer source. Both
// are 4 bytes per pixel, alpha not premultiplied: BGRA is blue, green, red, alpha in memory
// order; AYUV is V, U, Y, alpha in memory order (the byte positions of B, G, R).
inline constexpr uint32_t VOM_PIXELS_BGRA = 0;
inline constexpr uint32_t VOM_PIXELS_AYUV = 1;

// MetaOutput::StereoOutputMode: which views of a stereoscopic effect the host frame shows.
// Any mode but the plain one loads the stereoscopic module (libDorvix.so).
inline constexpr int32_t VOM_OUTPUT_PLAIN = 0;
inline constexpr int32_t VOM_OUTPUT_LEFT_VIEW = 1;
inline constexpr int32_t VOM_OUTPUT_RIGHT_VIEW = 2;
inline constexpr int32_t VOM_OUTPUT_SIDE_BY_SIDE = 3;  // both views, each half the width

// MetaPicture::Interpolation and the interp argument of the keyframe operations: the path
// of the centre from one whole-motion key to the next.
inline constexpr uint32_t VOM_INTERP_HOLD = 0;
inline constexpr uint32_t VOM_INTERP_LINEAR = 1;
inline constexpr uint32_t VOM_INTERP_BEZIER = 2;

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
//
// Each setter copies its record in and each getter copies the engine's record out; the
// engine keeps no pointer to a record (MetaBufferSource::Bits, the host's pixels, is the one
// pointer it keeps). A new engine holds the defaults given below, so a host reads a record
// with its getter, changes the fields it means to and sets it back. Units used throughout:
// - positions and sizes of MetaPosition are fractions of the output frame (0..1 across the
//   frame; values outside place the picture partly or wholly off the frame);
// - "reference units" are pixels of a 320 x 240 frame, scaled with the output frame (a
//   blur radius of 3 is 9 pixels across a 960 x 720 frame, by the smaller of the two scales);
// - COLORREF is 0x00BBGGRR; an Alpha field is an opacity byte, 0 transparent to 255 opaque;
// - text fields are zero-terminated UTF-16 paths of at most MAX_PATH_UNITS units with the
//   terminator; relative paths are resolved against the folder of SetReferencePath;
// - t, the time of a key or frame, runs over 0..1 of the clip (MetaOutput::Duration).
// ---------------------------------------------------------------------------

// A frame of the host's own used as the picture (MetaSource::Type VOM_SOURCE_HOST_BUFFER).
// The pixels stay the host's: the engine copies them at the next PrepareSource or render
// after a SetBufferSource that changed the record, so the buffer stays valid until then. A
// SetBufferSource with the same record keeps the copy: new pixels come in another buffer.
struct MetaBufferSource {
    int32_t Width;   // pixels; default 320
    int32_t Height;  // rows; default 240
    BYTE* Bits;      // 4 bytes per pixel in the output's pixel layout; default null
    int32_t Stride;  // bytes from one row to the next; default 1280
    BOOL FillAlpha;  // non-zero (or MetaSource::UseAlpha 0): the pixels are taken as opaque
                     // whatever their alpha byte says; default 1
};

// Where the picture comes from, and how it is read.
struct MetaSource {
    int32_t Type;           // VOM_SOURCE_*; default VOM_SOURCE_PICTURE_FILE
    int32_t S3DSourceMode;  // stereoscopic layout of the source, 0 plain to 3 side by side;
                            // set by the engine when it opens a JPS or MPO file; default 0
    WCHAR FileName[MAX_PATH_UNITS];  // the picture file: PNG, JPEG, JPS or MPO; default empty
    int32_t ImageStereoMode;         // which views of a JPS or MPO file to use, 0..4; default 0
    BOOL UseAlpha;                   // use the picture file's alpha channel; default 0
    BOOL SrcFixed;  // the source does not change from frame to frame (always 1 for colour and
                    // picture-file sources); default 1
    int32_t SrcAspectRatioX;  // aspect of the source as X:Y; 0 takes the decoded picture's own
    int32_t SrcAspectRatioY;  // aspect; the engine writes the decoded size here; default 0, 0
    int32_t SrcStretchMode;   // how the source is fitted into the picture rectangle, 0..3;
                              // default 0
    int32_t DrawFlipType;     // mirroring on import: 0 none, 1 vertical, 2 horizontal; default 0
    int32_t Subtype;          // 0 plain, 1 revealed over the clip through a growing mask, 3 a
                              // host buffer holding both stereoscopic views side by side;
                              // default 0
    BOOL ShowShadowBorderColorKey;  // 0 switches off shadow, border, reflection and chroma key
                                    // together; default 1
    uint32_t AnimationDuration;     // milliseconds over which an image sequence plays once;
                                    // default 15000
};

// A generated picture of one colour or a gradient of two (VOM_SOURCE_COLOR).
struct MetaColorSource {
    int32_t Width;     // pixels; default 320
    int32_t Height;    // pixels; default 240
    COLORREF Color1;   // default 0xFFFFFF
    COLORREF Color2;   // the gradient's second colour, equal to Color1 for a solid picture;
                       // default 0xFFFFFF
    int32_t GradType;  // kind of gradient; default 0
    uint8_t Alpha;     // default 255
};

// The crop of the source in source pixels and its rotation in degrees, and the value of the
// source-region keys. Every field defaults to 0; SetSourceRegion(nullptr) takes the crop off,
// so the whole source is used again.
struct MetaSourceRegion {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    float Degree;
};

// The chroma key and the mask file, which cut the picture's shape.
struct MetaShape {
    float ChromaKey_Version;         // selects the keyer; the engine may raise it; default 0
    BOOL EnableColorKey;             // default 0
    COLORREF ColorKey;               // the colour keyed out; default 0
    int32_t ColorKeyRangeH;          // hue tolerance in degrees; default 10
    int32_t ColorKeyRangeS;          // saturation tolerance; default 20
    uint8_t ColorKeyRange;           // overall tolerance; default 15
    float ColorKeyEdgeSharpness;     // sharpness of the key's edge; default 1.5
    int32_t ColorKeyCoordinateX;     // where the host picked the key colour, kept with it; -1
    int32_t ColorKeyCoordinateY;     // for none; default -1, -1
    WCHAR MaskFile[MAX_PATH_UNITS];  // PNG (its alpha) or raw grey mask; empty for none
    int32_t MaskStretchMode;         // how the mask is fitted to the picture; default 1
    float MaskStretchFactorX0;       // the part of the mask used, as fractions of its width and
    float MaskStretchFactorX1;       // height: X0..X1 across, Y0..Y1 down; default 0, 1, 0, 1
    float MaskStretchFactorY0;
    float MaskStretchFactorY1;
    int32_t MaskStretchBGAlpha;  // what lies outside the fitted mask; default 0
    int32_t MaskBlurRadius;      // reference units; default 0
    uint8_t Reserved[20];        // kept with the record, never read
};

// The picture itself.
struct MetaFace {
    BOOL Enable;               // draw the picture (its border and shadow draw without it);
                               // default 1
    uint8_t Alpha;             // default 255
    int32_t BlurRadius;        // reference units; default 0
    BOOL EnableBlendingColor;  // tint the picture with BlendingColor; default 0
    COLORREF BlendingColor;    // also the colour of the reveal mask; default 0xFFFFFF
};

struct MetaBorder {
    BOOL Enable;      // default 0
    int32_t Size;     // width: reference units when ValueType is 0, else pixels;
                      // default 5
    COLORREF Color1;  // the colours of the gradient, Color1 first; default 0xFFFFFF each
    COLORREF Color2;
    COLORREF Color3;
    COLORREF Color4;
    int32_t GradColorNum;  // how many of the colours the gradient uses, 1, 2 or 4; default 1
    int32_t GradType;      // direction of the gradient, 0..7; default 0
    uint8_t Alpha;         // default 255
    int32_t BlurRadius;    // reference units; default 0
    int32_t BorderType;    // shape of the border, 0..3 (3 a solid band); default 1
    int32_t ValueType;     // unit of Size, as above; default 0
};

struct MetaShadow {
    BOOL EnableShape;   // the picture casts a shadow; default 0
    BOOL EnableBorder;  // the border casts a shadow; default 0
    COLORREF Color1;    // equal colours give a solid shadow; default 0x00FF00 each
    COLORREF Color2;
    int32_t GradType;    // direction of the gradient, 0..7; default 0
    uint8_t Alpha;       // default 128
    int32_t BlurRadius;  // reference units; default 3
    float OffsetX;       // reference units, right and down; default 3, 3
    float OffsetY;
    BOOL Height;           // kept and saved, no effect on the drawing; default 0
    float OffsetS3Ddepth;  // stereoscopic depth of the shadow relative to the picture;
                           // default 0
};

// The placement of the picture, and the value of the whole-motion keys. A keyed engine draws
// each frame from the keys at its time; the record is the placement of an engine without
// keys, and the value a key operation takes.
struct MetaPosition {
    // The corners top-left, top-right, bottom-right, bottom-left as fractions of the picture
    // rectangle; the unit square (the default) is the plain rectangle, anything else a free
    // quad.
    float X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    float Width;  // fractions of the frame's width and height; finite; default 0.8, 0.8
    float Height;
    float RectCenterX;  // offset added to the centre, fractions of the frame; default 0, 0
    float RectCenterY;
    float Degree;   // clockwise rotation in degrees; default 0
    uint8_t Alpha;  // default 255
    float CenterX;  // the centre, fractions of the frame; default 0.5, 0.5
    float CenterY;
    // Bezier handles of the motion path of the centre through this position; default 0.
    float TangentVectorX1, TangentVectorY1, TangentVectorX2, TangentVectorY2;
    BOOL EnableS3Ddepth;  // default 0
    float S3Ddepth;       // stereoscopic depth; default 0
};

// The placement records of the older position types 0 (centre and size) and 1 (four corners
// relative to the centre, fractions of the frame), read from older saved states. The engine
// works in type 2 (MetaPosition) and converts them; their defaults are the default
// MetaPosition converted.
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

// The mirror image below the picture.
struct MetaReflection {
    BOOL Enable;        // default 0
    float Offset;       // gap to the picture, a fraction of the picture's height; default 0
    float BottomAlpha;  // opacity of the mirror image at its top edge, 0..1, fading to 0;
                        // default 0.7
};

struct MetaMotionBlur {
    BOOL Enable;           // default 0
    float Strength;        // default 1.0
    int32_t FrameSamples;  // samples along the motion of one frame; default 16
};

// The stereoscopic distance (GetS3DDistance): the depth range the display allows, from the
// stereoscopic module for the distance type of SetS3DDistanceType.
struct MetaS3D {
    uint32_t DistanceType;  // default 0
    float DepthLowerBound;  // default -1/3
    float DepthUpperBound;  // default +1/3
};

struct MetaPicture {
    int32_t PosType;        // position type, always stored as 2 (MetaPosition); default 2
    int32_t Interpolation;  // VOM_INTERP_*: the path a key added without interp gets;
                            // default VOM_INTERP_LINEAR
};

// The host's frame and clip. SetOutput comes before the first render and before loading a
// state: scales, the pixel aspect and the worker limit follow from this record.
struct MetaOutput {
    int32_t Width;                // pixels; default 320
    int32_t Height;               // rows; default 240
    int32_t Stride;               // bytes from one row of the host's frame to the next, at
                                  // least Width * 4; default 1280
    int32_t OutputAspectRatioX;   // display aspect X:Y; 0 in either takes Width:Height (square
    int32_t OutputAspectRatioY;   // pixels); default 4, 3
    int32_t Source;               // non-zero: the blend that takes the layer as the source;
                                  // default 0
    int32_t Spare;                // kept, not read; default 0
    int32_t OutputQuality;        // resampling and blur quality, 0 fastest to 3 best; default 3
    uint32_t YUVFormat;           // VOM_PIXELS_*: layout of the host's frame; default BGRA
    float VisibleRect[4];         // x, y, width, height as fractions of the frame: the part drawn;
                                  // default 0, 0, 1, 1
    int32_t WorkerCount;          // most worker threads that share a frame's work with the calling
                                  // thread; 0 no limit; default 1
    int32_t WorkingMode;          // 0 or 1: 1 rebuilds the source copy on region and position
                                  // changes; default 0
    BOOL UseSourceAlpha;          // blend by the source's alpha; default 0
    int32_t StereoOutputMode;     // VOM_OUTPUT_*; default VOM_OUTPUT_PLAIN
    uint32_t Duration;            // the clip's length in milliseconds; default 15000
    int32_t ScreenDiagonal;       // the display, for the stereoscopic module: its diagonal
    int32_t ScreenAspectRationX;  // and aspect X:Y; default 20, 16, 9
    int32_t ScreenAspectRationY;
    float FrameRate;  // frames per second of the clip, finite, at most 1000;
                      // default 30
};

// Interpolation data of one keyframe as the host passes and receives it. A key added without
// one gets PInterp 0, InterpT its time, EaseST and EaseET 0, handles (-0.3, -0.3) and
// (0.3, 0.3), strengths 0.4.
struct EaseParams {
    float Keyframe;    // the key's time, 0..1 of the clip: written by the getters, not read
    uint32_t PInterp;  // the ease of the span that starts at the key: 0 none, 1 linear,
                       // 2..31 an easing curve, 32 custom handles, 33 in, 34 out, 35 in-out
    double InterpT;    // the key's ordinate on the speed curve
    float EaseST;      // start and end time of the key's ease span
    float EaseET;
    double CV1x;  // incoming handle: its time and eased-time parts
    double CV1y;
    double CV2x;  // outgoing handle
    double CV2y;
    double EaseInS;  // ease-in and ease-out strengths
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
//
// A host's calls, in order: GetPiPHost; SetOutput (before anything that depends on the frame,
// and before loading a state); SetReferencePath before relative file names; the source
// (SetSource with SetBufferSource, SetColorSource, or the image-sequence lists) and the other
// records, keys or a saved state, in any order; RenderFrame per frame; ReleasePiPHost.
// Queries may come at any time in between.
//
// Results are HRESULTs (S_OK, S_FALSE success; E_FAIL, E_INVALIDARG, E_POINTER,
// E_OUTOFMEMORY, E_NOTIMPL failures); no operation lets an exception out. A failed operation
// leaves valid state as it was unless its comment says otherwise.
//
// Threading. One object serves one host thread at a time: no operation locks the records or
// the keys, so a host that calls one object from several threads serialises the calls
// itself. Separate objects are independent and may be used from different threads at once.
// Inside a call the engine may share a frame's work with worker threads of its own (at most
// MetaOutput::WorkerCount); they are done when the call returns. After a saved state with an
// image-sequence source is loaded, a preload thread of the engine decodes the sequence's frames
// in the background (SetAnimationPreload(0) before the load prevents it); rendering and the
// sequence operations may run meanwhile, as the engine takes its own locks, and the engine
// stops and waits for the thread before it loads again, changes the frames or is released.
//
// Sibling modules: the engine loads libVelmora.so (image utilities) and libQuenlet.so
// (decoder) when it is created and libDorvix.so (stereoscopic geometry) when first needed, from
// the folder the engine library itself lies in. An operation that needs a missing module fails
// (RenderFrame with E_FAIL); under a debugger the engine writes one line naming the
// module and the folder it looked in.
// ---------------------------------------------------------------------------

class IVOM_Picture {
public:
    // clang-format off
    // Record setters and getters (also 71, 72, 81, 82): a setter copies the record in and
    // marks what it changes to be redrawn at the next render; a getter copies the current
    // record out. A null record gives E_FAIL. SetSourceRegion(nullptr) takes the crop off.
    // SetOutput refuses a frame rate that is not finite or above 1000 (E_INVALIDARG); a
    // stereoscopic mode without libDorvix.so gives E_INVALIDARG with the record in place.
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
    // Source-region keys at times t in 0..1. GetFirst gives the earliest key; GetNext takes
    // back the *t it gave and gives the next key, E_FAIL after the last.
    // ApplySourceRegionKeyframes sets the region to its value at t.
    virtual HRESULT AddSourceRegionKeyframe(float t, const MetaSourceRegion* region) = 0;  // 22
    virtual HRESULT RemoveSourceRegionKeyframe(float t) = 0;                           // 23
    virtual HRESULT ClearSourceRegionKeyframes() = 0;                                  // 24
    virtual uint32_t GetSourceRegionKeyframeCount() = 0;                               // 25
    virtual HRESULT GetFirstSourceRegionKeyframe(float* t, MetaSourceRegion* out) = 0;  // 26
    virtual HRESULT GetNextSourceRegionKeyframe(float* t, MetaSourceRegion* out) = 0;   // 27
    virtual HRESULT ApplySourceRegionKeyframes(float t) = 0;                           // 28
    // Motion keys (also 57, 59, 70, 90, 92, 94..101). trackFlag is a VOM_TRACK_* value; the
    // value records are MetaPosition (an effect track reads and writes only its own fields;
    // the others of a record read back hold the plain defaults: unit square, size 1, centre
    // 0.5). AddMotionKeyframe: interp null takes MetaPicture::Interpolation, ease null the
    // default ease; replace lets an effect-track key within 1e-5 of t give way; at most
    // 10000 keys (E_INVALIDARG). Enumeration as for the source-region keys: GetNext takes back
    // the exact *t it was given, E_FAIL after the last key. ApplyMotionAtTime sets the
    // position records to their values at t.
    virtual HRESULT AddMotionKeyframe(float t, const MetaPosition* value, uint32_t trackFlag,
                                      const uint32_t* interp, const EaseParams* ease,
                                      BOOL replace) = 0;                               // 29
    virtual HRESULT RemoveMotionKeyframe(float t, uint32_t trackFlag) = 0;             // 30
    virtual HRESULT ClearMotionKeyframes() = 0;                                        // 31
    virtual uint32_t GetMotionKeyframeCount(uint32_t trackFlag) = 0;                   // 32
    virtual HRESULT GetFirstMotionKeyframe(float* t, void* value, uint32_t trackFlag) = 0;  // 33
    virtual HRESULT GetNextMotionKeyframe(float* t, void* value, uint32_t trackFlag) = 0;   // 34
    virtual HRESULT ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) = 0;  // 35
    // The state as an XML document: every record and the keys, but not the chroma-key keys,
    // the interpolation of whole-motion keys, the output record's frame, timing and stereo
    // fields, nor a host buffer's pixels. LoadXml reads NUL-terminated
    // UTF-16 text; LoadXmlFile and SaveXmlFile a file (written as UTF-16). SaveXmlToBuffer's
    // two calls: *byteCount 0 asks for the size in bytes (S_OK); then a buffer of that many
    // bytes receives UTF-16 text without a byte-order mark, ending with one NUL unit; a
    // smaller capacity gives E_INVALIDARG. Import and Export work on a PictureList element
    // under the host's node (see IXMLDOMNode). A load replaces the state: keys and buffers are
    // cleared first, so a document that fails part-way leaves the engine reset as far as the
    // reader got; a refused argument (null text, empty path) changes nothing.
    virtual HRESULT LoadXml(const WCHAR* xmlText) = 0;                                 // 36
    virtual HRESULT SaveXmlToBuffer(BYTE* buffer, uint32_t* byteCount) = 0;            // 37
    virtual HRESULT LoadXmlFile(const WCHAR* path) = 0;                                // 38
    virtual HRESULT SaveXmlFile(const WCHAR* path) = 0;                                // 39
    virtual HRESULT ImportXmlNode(IXMLDOMNode* parent) = 0;                            // 40
    virtual HRESULT ExportXmlNode(IXMLDOMNode* parent) = 0;                            // 41
    // PrepareSource brings the engine's copy of the source up to date (RenderFrame does so
    // itself). ReleaseBuffers frees the decoded picture, caches and idle workers; the next
    // render builds them again. RenderFrame draws the effect at time t (0..1) into the host's
    // frame dst in place: MetaOutput's Width, Height and Stride, its YUVFormat layout, over
    // whatever the frame holds. CalcMotionTangents: always E_NOTIMPL. SetReferencePath: the
    // folder relative file names are found in. GetDrawnRect: the output pixels the last render
    // changed. GetRequiredSourceSize: the size at which to supply a host-buffer source so
    // that no keyed placement draws it larger than its pixels allow.
    virtual HRESULT PrepareSource() = 0;                                               // 42
    virtual HRESULT ReleaseBuffers() = 0;                                              // 43
    virtual HRESULT RenderFrame(BYTE* dst, float t) = 0;                               // 44
    virtual HRESULT CalcMotionTangents() = 0;                                          // 45
    virtual HRESULT SetReferencePath(const WCHAR* path) = 0;                           // 46
    virtual HRESULT GetDrawnRect(RECT* out) = 0;                                       // 47
    virtual HRESULT GetRequiredSourceSize(SIZE* out) = 0;                              // 48
    // Colour queries on a host's BGRA picture (bits, width, height and, where given, the pitch
    // in bytes), at pixel x, y where given. Reserved51, Reserved52 and Reserved89 do nothing
    // and give S_OK.
    virtual HRESULT GetPixelColor(const BYTE* bits, int32_t width, int32_t height,
                                  COLORREF* color, int32_t x, int32_t y) = 0;          // 49
    virtual HRESULT PickKeyColor(BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                 COLORREF* color, int32_t x, int32_t y) = 0;           // 50
    virtual HRESULT Reserved51() = 0;                                                  // 51
    virtual HRESULT Reserved52() = 0;                                                  // 52
    virtual HRESULT DetectBackgroundColor(const BYTE* bits, int32_t width, int32_t height,
                                          int32_t pitch, COLORREF* color, double* percent,
                                          int32_t* tolerance) = 0;                     // 53
    // SetDecodeOption: a value handed to the decoder with each picture it opens. GetFullState:
    // the full-frame state, 0, 1 or 2. GetFitSourceSize: a size of the output's display shape
    // fitted to the host-buffer source. MeasureChromaKeyTime: a timing probe of the keyer, in
    // milliseconds.
    virtual HRESULT SetDecodeOption(uint32_t value) = 0;                               // 54
    virtual uint32_t GetDecodeOption() = 0;                                            // 55
    virtual int32_t GetFullState() = 0;                                                // 56
    virtual HRESULT GetMotionKeyframe(int32_t index, float* t, void* value,
                                      uint32_t trackFlag) = 0;                         // 57
    virtual HRESULT GetFitSourceSize(SIZE* out) = 0;                                   // 58
    virtual HRESULT InsertKeyframesAtTime(float t, uint32_t trackFlag) = 0;            // 59
    virtual int32_t MeasureChromaKeyTime(int32_t runs) = 0;                            // 60
    // Render instances: SetInstanceCount copies the current settings into each instance, so
    // it follows the configuration; RenderInstanceFrame renders instance index (below the
    // count) from the source picture src into dst. While an instance renders, ReleaseBuffers
    // refuses. SetS3DDistanceType and GetS3DDistance: the stereoscopic depth range.
    // GetRenderParams: every drawing parameter of the picture at t. GetMemoryUsage: megabytes.
    // GetPictureFileSize: the pixel size of a picture file without decoding it.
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
    // Image sequences (VOM_SOURCE_IMAGE_SEQUENCE). SetAnimationFolder names one file of a
    // numbered series and the engine lists the rest from its folder; SetAnimationImageList
    // takes the host's list. A series of more than 299 files shows every second to every fifth
    // file; the shown files play over MetaSource::AnimationDuration and repeat.
    // LoadAnimationFrames decodes them all now, ReleaseAnimationFrames frees them; otherwise a
    // frame is decoded when it is shown. GetAnimationImageCount and GetAnimationImageName
    // read the shown list back. GetAnimationImageName's two calls: a null buffer gives in
    // *length the units the name needs with its terminator, then a buffer of *length units
    // receives it (a smaller one: E_INVALIDARG). GetAnimationFrame's two calls: a null dst
    // gives the frame's width, height and pitch; then dst with those three values receives
    // its pixels. SetAnimationPreload(0)
    // keeps a load from starting the preload thread (default on).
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
    // Chroma-key keys (MetaShape at t), enumerated as the source-region keys. They are not
    // saved with the state.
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

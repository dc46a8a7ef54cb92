// Interface of the Velmora image-utility module (libVelmora.so): colour conversion,
// resampling, edge preparation, blending and blurring of 32-bit pixel buffers. Pitches are
// bytes per row. The engine and the module share this header.
//
// Pixels are four bytes with straight (not premultiplied) alpha in byte 3, B, G, R, A or
// V, U, Y, A alike. An area is its first pixel, size and pitch; one that is null, empty,
// narrower than its pitch allows, beyond the address space or overlapping another area of
// the same call is refused with E_INVALIDARG and nothing is written. Nothing outside the
// given areas is touched, the object keeps no state between calls, and the blurs may run
// on several threads at once on distinct areas.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

// What the colour channels of a pixel hold (the tint of the blends, the keyer's images).
enum VelmoraPixelLayout : uint32_t {
    kVelmoraBgra = 1,
    kVelmoraAyuv = 2,
};

// Which blur a split blur (BlurRows, BlurColumns) is one phase of.
enum VelmoraBlurKind : uint32_t {
    kVelmoraBlurImage = 0,
    kVelmoraBlurImageFast = 1,
    kVelmoraBlurMask = 2,
};

// An image as the motion-blur and keying operations take it.
struct VelmoraImage {
    uint64_t Reserved0;
    uint32_t Reserved1[3];
    uint32_t Unused;
    BYTE* Pixels;
    int32_t Width;
    int32_t Height;
    int32_t Pitch;
    int32_t BytesPerPixel;  // 4
};

static_assert(sizeof(VelmoraImage) == 48);

// The key of ApplyChromaKey, as the engine derives it from its key colour and ranges.
// Chroma is the vector (U - 128, V - 128); its length is the saturation and its angle,
// from the U axis towards V, the hue.
struct VelmoraChromaKey {
    uint32_t Algorithm;  // kVelmoraKeyHueSaturation or kVelmoraKeyChromaPlane
    float KeyHue;        // radians, -pi..pi
    int32_t KeySaturation;
    int32_t KeyLuma;
    int32_t KeyClass;     // 0: a key without chroma (black, grey, white), keyed by its luma
    float RangeHRadians;  // half-width of the hue range
    int32_t RangeS;       // half-width of the saturation range
    int32_t Range;        // half-width of the luma range of a key without chroma
    float EdgeSharpness;  // 0 or more: the larger, the narrower the soft edge
};

static_assert(sizeof(VelmoraChromaKey) == 36);

enum VelmoraKeyAlgorithm : uint32_t {
    // Hue and saturation ranges; only alpha changes.
    kVelmoraKeyHueSaturation = 1,
    // An elliptical distance from the key in the chroma plane, and spill suppression: the
    // key's share of the chroma is taken out of the pixels the key leaves partly visible
    // and of those just outside its range.
    kVelmoraKeyChromaPlane = 2,
};

// How the picture moved during the last frame interval, for the motion blur: the engine
// hands its own record of the same layout. Dx, Dy: movement of the centre, square pixels;
// WidthRatio, HeightRatio: size now over size one frame earlier; DegreeDelta: rotation now
// minus rotation then, degrees, positive turning x toward y.
struct VelmoraMotionVector {
    float Strength;        // share of the interval smeared, held to 0..1
    int32_t FrameSamples;  // images averaged, held to 1..64
    float Dx;
    float Dy;
    float WidthRatio;
    float HeightRatio;
    float DegreeDelta;
};

static_assert(sizeof(VelmoraMotionVector) == 28);

class Velmora {
public:
    // Called once after creation.
    virtual HRESULT Initialize() = 0;
    // 3 when the machine has SSE4.1 (AVX2 included), else 0. Never 8: that level asks the
    // engine for the module's fast mask resampler, which trades quality for speed.
    virtual int32_t GetCapabilityLevel() = 0;

    // Y, U, V (0..255, U and V centred on 128) of one colour.
    virtual HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u,
                             int32_t* v) = 0;
    // B, G, R, A pixels to V, U, Y, A bytes with the matrix of RgbToYuv; src may equal dst.
    virtual HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                                  BYTE* dst, int32_t dstPitch) = 0;

    // Every resize weights colours by alpha, so transparent pixels do not darken the edges
    // of opaque ones; an output pixel left fully transparent is transparent black.
    // forceOpaque 1 reads the source as opaque (its alpha ignored) and writes alpha 255.
    //
    // Scales src to dst's size by area averaging, for reductions of more than half each way.
    virtual HRESULT ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                   const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                   uint32_t forceOpaque) = 0;
    // Scales src to dst's size for every other change of size.
    virtual HRESULT Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                             const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                             uint32_t forceOpaque) = 0;
    // Scales src to dst's size with a sharper filter (Catmull-Rom), results held to 0..255.
    // The two trailing arguments are reserved and ignored.
    virtual HRESULT ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                               const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                               uint32_t forceOpaque, uint32_t reserved1, uint32_t reserved2) = 0;

    // Fills the one-pixel ring around an area so that sampling at its edges is defined.
    // firstPixel is pixel (0, 0), rows are pitch bytes apart, and the ring (the row above and
    // below, the column left and right) must lie at or after paddedStart and inside the
    // pitch: pitch >= (width + 2) * bytesPerPixel. mode 1: copy the nearest inner pixels;
    // mode 2 (4-byte pixels only): the same with alpha 0, for a picture whose edge must stay
    // soft. bytesPerPixel 4 (pixels) or 1 (masks).
    virtual HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                                 BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) = 0;

    // ---- Blending a source area over a destination area of the same size ----
    // The three integer-position blends of the engine's blend variants 0, 1, 2. Each source
    // pixel's alpha is scaled by alpha / 255 and by a row factor running linearly from
    // alphaFirstRow at row 0 to alphaLastRow at row h (not reached), held to 0..1; flipV 1
    // reads the source rows bottom-up. A tint other than 0 is a colour in `layout` whose
    // channels multiply the source's colour channels (white changes nothing).
    // BlendRect mixes colour and keeps the destination's alpha; the other two are one
    // straight-alpha "over" that composes alpha too, so onto a transparent destination they
    // give the source exactly.
    virtual HRESULT BlendRect(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                              int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                              uint32_t flipV, float alphaFirstRow, float alphaLastRow) noexcept = 0;
    virtual HRESULT BlendRectUseSourceAlpha(BYTE* dst, const BYTE* src, int32_t w, int32_t h,
                                            int32_t dstPitch, int32_t srcPitch, uint8_t alpha,
                                            uint32_t tint, uint32_t layout, uint32_t flipV,
                                            float alphaFirstRow, float alphaLastRow) noexcept = 0;
    virtual HRESULT BlendRectSource(BYTE* dst, const BYTE* src, int32_t w, int32_t h,
                                    int32_t dstPitch, int32_t srcPitch, uint8_t alpha,
                                    uint32_t tint, uint32_t layout, uint32_t flipV,
                                    float alphaFirstRow, float alphaLastRow) noexcept = 0;
    // The source's top-left pixel at the fractional position rect {x, y} of dst, sampled
    // bilinearly (alpha-weighted, transparent beyond the source), then blended as BlendRect
    // (variant 0) or the "over" blends (variant 1, and the Source form). Only pixels inside
    // [floor x, ceil(x + w)) x [floor y, ceil(y + h)), dst and the optional clip (dst
    // coordinates, null for none) are written; a whole-pixel position gives the integer
    // blend's bytes.
    virtual HRESULT BlendRectSubpixel(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                      const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                      const float rect[4], uint8_t alpha, uint32_t tint,
                                      uint32_t layout, uint32_t variant,
                                      const RECT* clip) noexcept = 0;
    virtual HRESULT BlendRectSubpixelSource(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                            const BYTE* src, int32_t srcW, int32_t srcH,
                                            int32_t srcPitch, const float rect[4], uint8_t alpha,
                                            uint32_t tint, uint32_t layout,
                                            const RECT* clip) noexcept = 0;

    // ---- Colour ----
    // RgbToYuv of four B, G, R, A pixels.
    virtual HRESULT RgbToYuv4(const BYTE* pixels, int32_t y[4], int32_t u[4],
                              int32_t v[4]) noexcept = 0;

    // ---- Blurs, in place ----
    // Every pixel within `radius` (whole pixels; 0 or less does nothing) contributes, none
    // beyond it; outside the area counts as transparent. Colour is weighted by alpha, so
    // transparent margins never darken an edge. BlurImage takes three box passes a way,
    // BlurImageFast two.
    virtual HRESULT BlurImage(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                              float radius) noexcept = 0;
    virtual HRESULT BlurImageFast(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                                  float radius) noexcept = 0;
    // The same three passes over an 8-bit mask.
    virtual HRESULT BlurMask(BYTE* mask, int32_t w, int32_t h, int32_t pitch,
                             float radius) noexcept = 0;
    // The same blurs split in two phases, so that several threads can share one: BlurRows
    // takes the row passes of rows firstRow .. firstRow + rowCount - 1 of the area, and
    // BlurColumns the column passes of its columns firstColumn .. firstColumn +
    // columnCount - 1. The row passes of every row, then the column passes of every column,
    // give exactly the bytes of the blur of `kind` (a VelmoraBlurKind; a mask's pixels are
    // one byte); bands of one phase may run at once on distinct threads, but every row must
    // be finished before any column starts. E_INVALIDARG for a band beyond the area or an
    // unknown kind, E_OUTOFMEMORY with the band's lines untouched.
    virtual HRESULT BlurRows(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                             uint32_t kind, int32_t firstRow, int32_t rowCount) noexcept = 0;
    virtual HRESULT BlurColumns(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                                uint32_t kind, int32_t firstColumn,
                                int32_t columnCount) noexcept = 0;

    // ---- Fitting and turning a picture ----
    // Draws the region {left, top, right, bottom} of src (source pixels, right and bottom
    // exclusive) onto (0, 0) .. targetSize of dst, alpha-weighted, and makes every other pixel
    // of dst transparent black; a pixel only partly inside the drawn rectangle keeps that
    // share of its alpha. stretchMode 0 and 3 stretch the region onto the target; 1 fits it
    // inside, keeping its displayed aspect, with transparent bars; 2 covers the target with
    // that aspect and cuts the overflow. Aspects are stored width x aspect Y / (aspect X x
    // stored height), of dst and of src. quality 0, 1 bilinear (area averaging where an axis
    // shrinks), 2, 3 Catmull-Rom. alphaNeeded 0 reads src as opaque. Only pixels the region
    // touches are read, so a crop shows nothing beyond it; isSourcePicture (1: src has a
    // prepared ring, 0: it has none) and workingMode are accepted and change nothing.
    virtual HRESULT ResampleImage(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                  const float targetSize[2], float outputAspect, const BYTE* src,
                                  int32_t srcW, int32_t srcH, int32_t srcPitch,
                                  const float region[4], float sourceAspect, uint32_t workingMode,
                                  uint32_t quality, uint32_t stretchMode, uint32_t alphaNeeded,
                                  uint32_t isSourcePicture) noexcept = 0;
    virtual HRESULT TransformImage(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                   float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH,
                                   int32_t dstPitch, float dstAspect, uint32_t quality,
                                   uint32_t useAlpha, uint32_t mode, float degrees,
                                   uint32_t edgeMode) noexcept = 0;
    // Turns src by `degrees` about its centre onto dst about dst's centre, in square pixels
    // (x divided by the side's aspect, turned, multiplied by the other's); positive degrees
    // turn the x axis toward the y axis, clockwise on screen. Every dst pixel is written:
    // the alpha-weighted sample at its centre (bilinear for quality 0, 1, Catmull-Rom for
    // 2, 3; taps beyond src read its edge pixels) times the share of the pixel that the
    // turned picture covers, transparent black outside. useAlpha 0 reads src as opaque; a
    // quarter turn moves pixels exactly. mode and edgeMode are accepted and change nothing.
    virtual HRESULT TransformImageRows(const BYTE* src, int32_t srcW, int32_t srcH,
                                       int32_t srcPitch, float srcAspect, BYTE* dst, int32_t dstW,
                                       int32_t dstH, int32_t dstPitch, float dstAspect,
                                       uint32_t quality, uint32_t useAlpha, float degrees,
                                       int32_t firstRow, int32_t rowCount) noexcept = 0;
    // TransformImage's turn written only on dst rows firstRow .. firstRow + rowCount - 1, with
    // exactly the bytes TransformImage writes there: dst still names the whole destination,
    // so the turn's centre is the same, and bands of rows can be turned on separate threads.
    // No other row is read or written. A range outside 0 .. dstH is E_INVALIDARG; an empty
    // range inside it writes nothing.

    // ---- Resizing 8-bit masks ----
    // Draws the srcW x srcH rectangle of mask pixels whose top-left lies at (originX,
    // originY) onto the whole of dst (dstW x dstH): dst pixel (x, y) takes the mask where its
    // centre falls, at originX / 65536 + (x + 0.5) * srcW / dstW across and likewise down.
    // Positions count mask pixels from src, the pixel at (0, 0); the origin is 16.16 and may
    // be negative or fractional, so the drawn rectangle may reach beyond the mask.
    // clip is the rectangle of those positions (right and bottom exclusive) whose pixels
    // exist and may be read; null means (0, 0, srcW, srcH). Only dst pixels whose centre
    // falls inside clip are written, the others keep what they hold (a cleared dst shows 0
    // where the mask does not reach), and taps beyond clip read its edge pixels, so nothing
    // outside clip is ever read. A clip with nothing inside, or one that shares a byte with
    // dst, is refused.
    // At dst's own size and a whole-pixel origin all three copy the mask; a constant mask
    // stays constant. Fast takes the pixel under each centre; ResampleMask interpolates
    // bilinearly, averaging areas on an axis that shrinks; HQ is Catmull-Rom, held to 0..255.
    virtual HRESULT ResampleMaskFast(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                     const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                     int32_t originX, int32_t originY,
                                     const RECT* clip) noexcept = 0;
    virtual HRESULT ResampleMask(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                 const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                 int32_t originX, int32_t originY, const RECT* clip) noexcept = 0;
    virtual HRESULT ResampleMaskHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                   const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                   int32_t originX, int32_t originY, const RECT* clip) noexcept = 0;

    // ---- Motion blur ----
    // The picture src smeared along `vector`: the average of FrameSamples images of it
    // (held to 1..64), bilinear and alpha-weighted, on its way from its geometry one frame
    // earlier to its current one; Strength (held to 0..1) is the share of that way smeared,
    // 0 or a vector without movement giving src back. Pixels are square.
    // GetMotionBlurBounds sets dst's Width and Height to the blurred image's size and
    // (offsetX, offsetY) to its first pixel's place relative to src's; the image grows along
    // the movement. A vector that is not finite, a size ratio beyond 1/1024 .. 1024 or an
    // image beyond 4 x src's larger side either way is E_INVALIDARG with dst's size 0.
    // DrawMotionBlur writes every pixel of dst, whose size must be the one the bounds give
    // and which must share no byte with src.
    virtual HRESULT GetMotionBlurBounds(const VelmoraImage* src, VelmoraImage* dst,
                                        const VelmoraMotionVector* vector, int32_t* offsetX,
                                        int32_t* offsetY) noexcept = 0;
    virtual HRESULT DrawMotionBlur(const VelmoraImage* src, VelmoraImage* dst,
                                   const VelmoraMotionVector* vector) noexcept = 0;

    // ---- Chroma keying, in place ----
    // Lowers the alpha of the pixels near the key colour, never raises it; pixels of alpha 0
    // stay as they are. format: a VelmoraPixelLayout. E_INVALIDARG for a null key, an image
    // that is not a valid area of 4-byte pixels, an unknown algorithm or format.
    virtual HRESULT ApplyChromaKey(VelmoraImage* image, const VelmoraChromaKey* key,
                                   uint32_t format) noexcept = 0;
    // Softens a keyed edge: where a pixel's 3 x 3 neighbourhood (inside the area) holds
    // both transparent and non-transparent pixels, its alpha moves by `strength` (0..1)
    // towards the neighbourhood's mean. Colour and every other pixel stay as they are.
    virtual HRESULT RefineKeyedAlpha(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                                     float strength) noexcept = 0;

protected:
    ~Velmora() = default;
};

using GetVelmoraFn = Velmora* (*)();
using ReleaseVelmoraFn = void (*)(Velmora*);

#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

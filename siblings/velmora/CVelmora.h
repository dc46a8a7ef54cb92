// The module's interface object: checks every argument, then hands the work to the kernels
// of the processor's highest supported level. A rejected call returns E_INVALIDARG (or
// E_POINTER for a missing result pointer) and writes nothing; no exception leaves.
#pragma once

#include "Velmora.h"
#include "siblings/velmora/CpuLevel.h"

// The only data member is the const level_, so no call leaves anything in the object for a later
// one to find. Most public methods are thin: they fix a flag, a pass count or a kernel and forward
// to a shared checker, which makes the checker the place to change a rule for a whole family.
class CVelmora final : public Velmora {
public:
    // Always succeeds and changes nothing; the other methods don't test whether it was called.
    HRESULT Initialize() override;
    // Not a way to learn which kernels run: the cap applies to the returned number only, while
    // level_ keeps its full value.
    int32_t GetCapabilityLevel() override;

    // Takes the channels in the order red, green, blue, whereas RgbToYuv4 reads them from memory
    // in the reverse order.
    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override;
    // Source and destination share one width and height. They may be the same area with the same
    // pitch, but may not overlap in any other way.
    HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                          BYTE* dst, int32_t dstPitch) override;

    // Uses the area-average kernel. It has no test that the destination is smaller than the
    // source, so the choice of kernel rests with the caller.
    HRESULT ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                           int32_t srcW, int32_t srcH, int32_t srcPitch,
                           uint32_t forceOpaque) override;
    // Same contract as ResampleReduce, with the bilinear kernel.
    HRESULT Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                     int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque) override;
    // Same contract again, with the cubic kernel; both reserved arguments are ignored.
    HRESULT ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                       int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque,
                       uint32_t reserved1, uint32_t reserved2) override;

    // Writes the ring around the inner picture, so the caller's buffer must already have room for
    // it. firstPixel is the first inner pixel and paddedStart the start of the padded buffer.
    HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                         BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) override;

    // Passes over = false, the one difference from the next two methods. flipV must be 0 or 1, and
    // the two row alphas must be finite.
    HRESULT BlendRect(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                      int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                      uint32_t flipV, float alphaFirstRow, float alphaLastRow) noexcept override;
    // Passes over = true and otherwise obeys the rules of BlendRect.
    HRESULT BlendRectUseSourceAlpha(BYTE* dst, const BYTE* src, int32_t w, int32_t h,
                                    int32_t dstPitch, int32_t srcPitch, uint8_t alpha,
                                    uint32_t tint, uint32_t layout, uint32_t flipV,
                                    float alphaFirstRow, float alphaLastRow) noexcept override;
    // Forwards exactly what BlendRectUseSourceAlpha does, so equal arguments give equal pixels. A
    // change to one that should hold for both has to be made twice.
    HRESULT BlendRectSource(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                            int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                            uint32_t flipV, float alphaFirstRow,
                            float alphaLastRow) noexcept override;
    // Here source and destination have their own sizes, and rect places one in the other. variant
    // 0 or 1 becomes the over flag; a larger value is refused.
    HRESULT BlendRectSubpixel(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                              const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                              const float rect[4], uint8_t alpha, uint32_t tint, uint32_t layout,
                              uint32_t variant, const RECT* clip) noexcept override;
    // Equivalent to BlendRectSubpixel with variant 1.
    HRESULT BlendRectSubpixelSource(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                    const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                    const float rect[4], uint8_t alpha, uint32_t tint,
                                    uint32_t layout, const RECT* clip) noexcept override;

    // A null pixels pointer gives E_INVALIDARG and a null result array E_POINTER; pixels is tested
    // first, so it decides when both are missing.
    HRESULT RgbToYuv4(const BYTE* pixels, int32_t y[4], int32_t u[4],
                      int32_t v[4]) noexcept override;

    // Works in place with three passes on 4-byte pixels. The fraction of the radius is dropped, so
    // 2.9 blurs like 2.
    HRESULT BlurImage(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                      float radius) noexcept override;
    // As BlurImage but with two passes, so the same radius gives a different picture.
    HRESULT BlurImageFast(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                          float radius) noexcept override;
    // Takes one byte per pixel, so pitch is checked against w bytes rather than 4 * w.
    HRESULT BlurMask(BYTE* mask, int32_t w, int32_t h, int32_t pitch,
                     float radius) noexcept override;
    // Handles only rows firstRow to firstRow + rowCount - 1, while w and h still describe the
    // whole picture. A rowCount of 0 is valid and does nothing.
    HRESULT BlurRows(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius, uint32_t kind,
                     int32_t firstRow, int32_t rowCount) noexcept override;
    // The column counterpart: the band is measured against w instead of h.
    HRESULT BlurColumns(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                        uint32_t kind, int32_t firstColumn, int32_t columnCount) noexcept override;

    // Fitting and turning a picture (CVelmoraGeometry.cpp).
    HRESULT ResampleImage(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                          const float targetSize[2], float outputAspect, const BYTE* src,
                          int32_t srcW, int32_t srcH, int32_t srcPitch, const float region[4],
                          float sourceAspect, uint32_t workingMode, uint32_t quality,
                          uint32_t stretchMode, uint32_t alphaNeeded,
                          uint32_t isSourcePicture) noexcept override;
    HRESULT TransformImage(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                           float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                           float dstAspect, uint32_t quality, uint32_t useAlpha, uint32_t mode,
                           float degrees, uint32_t edgeMode) noexcept override;
    HRESULT TransformImageRows(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                               float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH,
                               int32_t dstPitch, float dstAspect, uint32_t quality,
                               uint32_t useAlpha, float degrees, int32_t firstRow,
                               int32_t rowCount) noexcept override;
    // Mask resamplers (CVelmoraMask.cpp).
    HRESULT ResampleMaskFast(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                             const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                             int32_t originX, int32_t originY, const RECT* clip) noexcept override;
    HRESULT ResampleMask(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                         int32_t srcW, int32_t srcH, int32_t srcPitch, int32_t originX,
                         int32_t originY, const RECT* clip) noexcept override;
    HRESULT ResampleMaskHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                           int32_t srcW, int32_t srcH, int32_t srcPitch, int32_t originX,
                           int32_t originY, const RECT* clip) noexcept override;
    // Chroma keying (CVelmoraKey.cpp).
    HRESULT ApplyChromaKey(VelmoraImage* image, const VelmoraChromaKey* key,
                           uint32_t format) noexcept override;
    HRESULT RefineKeyedAlpha(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                             float strength) noexcept override;
    // Motion blur (CVelmoraMotionBlur.cpp).
    HRESULT GetMotionBlurBounds(const VelmoraImage* src, VelmoraImage* dst,
                                const VelmoraMotionVector* vector, int32_t* offsetX,
                                int32_t* offsetY) noexcept override;
    HRESULT DrawMotionBlur(const VelmoraImage* src, VelmoraImage* dst,
                           const VelmoraMotionVector* vector) noexcept override;

private:
    // over is the only argument that doesn't come from the public caller. The checkers aren't
    // noexcept but the blend and blur methods calling them are, so an exception escaping a kernel
    // would end the process.
    HRESULT CheckedBlend(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                         int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                         uint32_t flipV, float firstRow, float lastRow, bool over) const;
    HRESULT CheckedSubpixel(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                            const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                            const float rect[4], uint8_t alpha, uint32_t tint, uint32_t layout,
                            bool over, const RECT* clip) const;
    // bytesPerPixel selects the kernel as well as the size check: 1 goes to the mask blur, which
    // isn't given passes.
    HRESULT CheckedBlur(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                        int32_t passes, int32_t bytesPerPixel) const;
    // rows chooses both the direction and the limit, h or w, that first and count are held to.
    HRESULT CheckedBlurLines(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                             uint32_t kind, bool rows, int32_t first, int32_t count) const;

    // Read once per object and const, so the kernel choice can't change between two calls on the
    // same object.
    const int32_t level_ = velmora::CpuLevel();
};

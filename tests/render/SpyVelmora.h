// The engine's image library with a record of the calls the layer builders make: each
// recorded operation is handed to the real module (or, for the keyer, answered here).
#pragma once

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "tests/support/VelmoraStub.h"

// Stands between the layer builders and a real image module and notes what passes through. Most
// overrides note the call first and then hand the unchanged arguments to real_, returning its
// result as it came, so a call that fails is on record too. The two keying operations stop here,
// which gives a test a known alpha instead of a real key. The records only grow over the life of
// the object, so a test that needs the calls of one step starts a new spy or compares the counts
// before and after.
class SpyVelmora : public VelmoraStub {
public:
    // The real module is borrowed: the spy does not release it, so it must stay alive for as long
    // as calls are forwarded.
    explicit SpyVelmora(Velmora* real) : real_(real) {}

    // Holds the address and shape of the pixels, not a copy of them. Later steps may have
    // rewritten or freed the buffer by the time a test looks, so the pointer serves to tell which
    // buffer was meant.
    struct EdgeCall {
        BYTE* firstPixel;
        int32_t width, height, pitch;
        uint32_t mode;
    };
    struct KeyCall {
        BYTE* pixels;
        int32_t width, height, pitch;
        uint32_t algorithm, format;
    };

    // Atomic because bands of one operation may arrive from several threads at once, and a plain
    // increment could lose some of them.
    std::atomic<int> resamples{0}, transforms{0}, blurs{0}, blurBands{0}, refines{0};
    std::vector<EdgeCall> edges;
    std::vector<KeyCall> keys;
    // The alpha the keyer spy gives every pixel it is handed.
    BYTE keyedAlpha = 0x77;

    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override {
        return real_->RgbToYuv(r, g, b, y, u, v);
    }
    HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                         BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) override {
        edges.push_back({firstPixel, width, height, pitch, mode});
        return real_->PrepareEdges(firstPixel, width, height, pitch, paddedStart, mode,
                                   bytesPerPixel);
    }
    HRESULT ResampleImage(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                          const float* target, float outputAspect, const BYTE* src, int32_t srcW,
                          int32_t srcH, int32_t srcPitch, const float* region, float sourceAspect,
                          uint32_t workingMode, uint32_t quality, uint32_t stretch,
                          uint32_t alphaNeeded, uint32_t isSource) noexcept override {
        ++resamples;
        return real_->ResampleImage(dst, dstW, dstH, dstPitch, target, outputAspect, src, srcW,
                                    srcH, srcPitch, region, sourceAspect, workingMode, quality,
                                    stretch, alphaNeeded, isSource);
    }
    HRESULT TransformImage(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                           float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                           float dstAspect, uint32_t quality, uint32_t useAlpha, uint32_t mode,
                           float degrees, uint32_t edgeMode) noexcept override {
        ++transforms;
        return real_->TransformImage(src, srcW, srcH, srcPitch, srcAspect, dst, dstW, dstH,
                                     dstPitch, dstAspect, quality, useAlpha, mode, degrees,
                                     edgeMode);
    }
    HRESULT TransformImageRows(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                               float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH,
                               int32_t dstPitch, float dstAspect, uint32_t quality,
                               uint32_t useAlpha, float degrees, int32_t firstRow,
                               int32_t rowCount) noexcept override {
        // Shares its counter with TransformImage, so a picture turned in three bands adds 3 where
        // a whole turn adds 1. The total tells that work was done, not how many pictures were
        // turned.
        ++transforms;
        return real_->TransformImageRows(src, srcW, srcH, srcPitch, srcAspect, dst, dstW, dstH,
                                         dstPitch, dstAspect, quality, useAlpha, degrees, firstRow,
                                         rowCount);
    }
    HRESULT BlurImage(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r) noexcept override {
        ++blurs;
        return real_->BlurImage(p, w, h, pitch, r);
    }
    HRESULT BlurImageFast(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r) noexcept override {
        ++blurs;
        return real_->BlurImageFast(p, w, h, pitch, r);
    }
    // The bands of a blur shared among threads; each phase band is counted apart from the
    // whole blurs.
    HRESULT BlurRows(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r, uint32_t kind,
                     int32_t first, int32_t count) noexcept override {
        ++blurBands;
        return real_->BlurRows(p, w, h, pitch, r, kind, first, count);
    }
    HRESULT BlurColumns(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r, uint32_t kind,
                        int32_t first, int32_t count) noexcept override {
        // Row and column bands add to the same counter: a blur cut into 4 row bands and 4 column
        // bands counts 8 here and 0 in blurs.
        ++blurBands;
        return real_->BlurColumns(p, w, h, pitch, r, kind, first, count);
    }
    HRESULT ApplyChromaKey(VelmoraImage* image, const VelmoraChromaKey* key,
                           uint32_t format) noexcept override {
        uint32_t algorithm = 0;
        // The algorithm is taken from the first four bytes of the key, so it must remain the first
        // member there.
        std::memcpy(&algorithm, key, 4);
        keys.push_back(
            {image->Pixels, image->Width, image->Height, image->Pitch, algorithm, format});
        // Only the fourth byte of each pixel is written, so colours and any padding at the row
        // ends keep their values. With a pitch of 64, pixel x 5 of row 2 has its alpha at 2 * 64 +
        // 5 * 4 + 3 = 151. The same four-byte step is used whatever the format says.
        for (int32_t y = 0; y < image->Height; ++y)
            for (int32_t x = 0; x < image->Width; ++x)
                image->Pixels[y * image->Pitch + x * 4 + 3] = keyedAlpha;
        return S_OK;
    }
    // Leaves the pixels as they are, so keyedAlpha is still what a test finds after a refine.
    HRESULT RefineKeyedAlpha(BYTE*, int32_t, int32_t, int32_t, float) noexcept override {
        ++refines;
        return S_OK;
    }

    int EdgeCallsOfMode(uint32_t mode) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching calls.
        for (const EdgeCall& call : edges) n += call.mode == mode;
        return n;
    }

private:
    Velmora* real_;
};

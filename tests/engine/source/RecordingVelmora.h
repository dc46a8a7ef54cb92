// An image-utility object that records the resamples asked of it and fills their targets
// with one colour; edges and colour conversion go to the real module, everything else
// returns E_NOTIMPL. It is put in place of
// the engine's own object for the life of one test and must go before the engine does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/CPicture.h"
#include "tests/support/VelmoraStub.h"

// While it lives, the engine's resample calls land here: the three resampling methods all go
// through Record, which notes the arguments and paints the target, so a test can check which
// resample was chosen and with what sizes.
class RecordingVelmora final : public VelmoraStub {
public:
    // Written from the low byte up as 0x60, 0x50, 0x40, 0xFF, which is blue, green, red and an
    // opaque alpha.
    static constexpr uint32_t kFill = 0xFF405060u;

    struct ResampleCall {
        std::string kind;  // "reduce" or "resample"
        int32_t dstW, dstH, dstPitch;
        // Kept for comparing addresses only; the pixels behind it may be gone once the call has
        // returned.
        const BYTE* src;
        int32_t srcW, srcH, srcPitch;
        uint32_t forceOpaque;
    };

    // real_ takes the engine's object in the initialiser list, before the body replaces it. Taken
    // afterwards it would point to this object and the forwarding calls would recurse.
    explicit RecordingVelmora(CPicture* picture) : picture_(picture), real_(picture->Velmora) {
        picture->Velmora = this;
    }
    // Writes to the picture, which must still exist at this point.
    ~RecordingVelmora() { picture_->Velmora = real_; }
    // A copy would put the real object back when it is destroyed, while the first recorder is
    // still meant to be in place.
    RecordingVelmora(const RecordingVelmora&) = delete;
    RecordingVelmora& operator=(const RecordingVelmora&) = delete;

    // Counts all three kinds together, while Last holds just the latest call.
    int Calls = 0;
    ResampleCall Last{};

    int32_t GetCapabilityLevel() override { return real_->GetCapabilityLevel(); }
    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override {
        return real_->RgbToYuv(r, g, b, y, u, v);
    }
    HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                          BYTE* dst, int32_t dstPitch) override {
        return real_->ConvertToAyuv(src, width, height, srcPitch, dst, dstPitch);
    }
    HRESULT ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                           int32_t srcW, int32_t srcH, int32_t srcPitch,
                           uint32_t forceOpaque) override {
        return Record("reduce", dst, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch, forceOpaque);
    }
    HRESULT Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                     int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque) override {
        return Record("resample", dst, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch,
                      forceOpaque);
    }
    // Recorded as "hq"; the two unnamed arguments at the end are not kept.
    HRESULT ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                       int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque, uint32_t,
                       uint32_t) override {
        return Record("hq", dst, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch, forceOpaque);
    }
    // Passed on so that the border around the painted picture is built from the fill colour as in
    // normal use.
    HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                         BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) override {
        return real_->PrepareEdges(firstPixel, width, height, pitch, paddedStart, mode,
                                   bytesPerPixel);
    }

private:
    HRESULT Record(const char* kind, BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                   const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                   uint32_t forceOpaque) {
        ++Calls;
        Last = {kind, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch, forceOpaque};
        // Steps by the pitch and paints dstW * 4 bytes per row, leaving any padding behind them
        // untouched. The source is not read.
        for (int32_t y = 0; y < dstH; ++y)
            for (int32_t x = 0; x < dstW; ++x)
                for (int i = 0; i < 4; ++i)
                    dst[static_cast<ptrdiff_t>(y) * dstPitch + x * 4 + i] =
                        static_cast<BYTE>(kFill >> (8 * i));
        return S_OK;
    }

    CPicture* picture_;
    ::Velmora* real_;
};

// A stand-in image module that counts the blends and hands them to a real module; every
// other operation fails, so a step that reaches for anything else cannot go unnoticed.
#pragma once

#include "tests/support/VelmoraStub.h"

// Put in place of the picture's module, it lets a test check both the pixels drawn and the number
// of calls it took. A derived class can reach real_ to forward further operations.
class BlendCountingVelmora : public VelmoraStub {
public:
    // The real module is borrowed: it is not deleted here and has to outlive this object. It must
    // not be null once a blend arrives.
    explicit BlendCountingVelmora(Velmora* real) : real_(real) {}
    HRESULT BlendRect(BYTE* d, const BYTE* s, int32_t w, int32_t h, int32_t dp, int32_t sp,
                      uint8_t a, uint32_t t, uint32_t l, uint32_t f, float a0,
                      float a1) noexcept override {
        // Counted before the call is passed on, so a blend that the real module refuses counts
        // too. Its result goes back unchanged.
        ++blends;
        return real_->BlendRect(d, s, w, h, dp, sp, a, t, l, f, a0, a1);
    }
    HRESULT BlendRectUseSourceAlpha(BYTE* d, const BYTE* s, int32_t w, int32_t h, int32_t dp,
                                    int32_t sp, uint8_t a, uint32_t t, uint32_t l, uint32_t f,
                                    float a0, float a1) noexcept override {
        ++blends;
        return real_->BlendRectUseSourceAlpha(d, s, w, h, dp, sp, a, t, l, f, a0, a1);
    }
    HRESULT BlendRectSource(BYTE* d, const BYTE* s, int32_t w, int32_t h, int32_t dp, int32_t sp,
                            uint8_t a, uint32_t t, uint32_t l, uint32_t f, float a0,
                            float a1) noexcept override {
        ++blends;
        return real_->BlendRectSource(d, s, w, h, dp, sp, a, t, l, f, a0, a1);
    }
    HRESULT BlendRectSubpixel(BYTE* d, int32_t dw, int32_t dh, int32_t dp, const BYTE* s,
                              int32_t sw, int32_t sh, int32_t sp, const float r[4], uint8_t a,
                              uint32_t t, uint32_t l, uint32_t v, const RECT* c) noexcept override {
        // Kept apart from blends, so a test can tell whether a layer was placed on whole pixels or
        // at a fraction.
        ++subpixelBlends;
        return real_->BlendRectSubpixel(d, dw, dh, dp, s, sw, sh, sp, r, a, t, l, v, c);
    }
    HRESULT BlendRectSubpixelSource(BYTE* d, int32_t dw, int32_t dh, int32_t dp, const BYTE* s,
                                    int32_t sw, int32_t sh, int32_t sp, const float r[4], uint8_t a,
                                    uint32_t t, uint32_t l, const RECT* c) noexcept override {
        ++subpixelBlends;
        return real_->BlendRectSubpixelSource(d, dw, dh, dp, s, sw, sh, sp, r, a, t, l, c);
    }
    // The three whole-pixel variants share this count, so it does not tell which of them ran.
    // Nothing here resets either count.
    int blends = 0;          // on whole pixels
    int subpixelBlends = 0;  // at fractions

protected:
    ::Velmora* real_;
};

// A stand-in image module for render tests: it counts the blends and hands them to the
// engine's real module; every other operation fails, so a layer build while it is in place
// cannot go unnoticed. It puts itself in the engine's place and the real module back.
#pragma once

#include "engine/CPicture.h"
#include "tests/support/VelmoraStub.h"

class CountingVelmora final : public VelmoraStub {
public:
    explicit CountingVelmora(CPicture& p) : p_(p), real_(p.Velmora) { p.Velmora = this; }
    ~CountingVelmora() { p_.Velmora = real_; }
    HRESULT BlendRect(BYTE* d, const BYTE* s, int32_t w, int32_t h, int32_t dp, int32_t sp,
                      uint8_t a, uint32_t t, uint32_t l, uint32_t f, float a0,
                      float a1) noexcept override {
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
    int blends = 0;

private:
    CPicture& p_;
    ::Velmora* real_;
};

// The engine's image module behind a spy that counts the calls of the mask steps: the three
// mask resamplers and the mask blur, each handed to the real module.
#pragma once

#include <atomic>

#include "support/VelmoraStub.h"

class MaskSpy final : public VelmoraStub {
public:
    explicit MaskSpy(Velmora* real) : real_(real) {}
    std::atomic<int> fast{0}, bilinear{0}, best{0}, blurs{0};

    HRESULT ResampleMaskFast(BYTE* d, int32_t dw, int32_t dh, int32_t dp, const BYTE* s, int32_t sw,
                             int32_t sh, int32_t sp, int32_t ox, int32_t oy,
                             const RECT* clip) noexcept override {
        ++fast;
        return real_->ResampleMaskFast(d, dw, dh, dp, s, sw, sh, sp, ox, oy, clip);
    }
    HRESULT ResampleMask(BYTE* d, int32_t dw, int32_t dh, int32_t dp, const BYTE* s, int32_t sw,
                         int32_t sh, int32_t sp, int32_t ox, int32_t oy,
                         const RECT* clip) noexcept override {
        ++bilinear;
        return real_->ResampleMask(d, dw, dh, dp, s, sw, sh, sp, ox, oy, clip);
    }
    HRESULT ResampleMaskHQ(BYTE* d, int32_t dw, int32_t dh, int32_t dp, const BYTE* s, int32_t sw,
                           int32_t sh, int32_t sp, int32_t ox, int32_t oy,
                           const RECT* clip) noexcept override {
        ++best;
        return real_->ResampleMaskHQ(d, dw, dh, dp, s, sw, sh, sp, ox, oy, clip);
    }
    HRESULT BlurMask(BYTE* m, int32_t w, int32_t h, int32_t pitch, float r) noexcept override {
        ++blurs;
        return real_->BlurMask(m, w, h, pitch, r);
    }
    int Resamples() const { return fast + bilinear + best; }

private:
    Velmora* real_;
};

// An image-utility object whose every operation returns E_NOTIMPL, for test doubles that
// override only the operations their test reaches.
#pragma once

#include "Velmora.h"

// Base for doubles: a test derives from it and overrides what it needs, and any other operation
// the code reaches fails with E_NOTIMPL instead of appearing to work. The stubs write to none of
// their output pointers, so a caller that ignores the result reads whatever it had there before.
// Several operations share one parameter list, so override cannot catch a double that picks the
// wrong name among them.
class VelmoraStub : public Velmora {
public:
    // Succeeds, unlike the image operations, so code that initializes the object first can go on
    // to the operation under test.
    HRESULT Initialize() override { return S_OK; }
    // A plain level rather than an HRESULT, so there is no error to return; a double that needs
    // another level overrides this.
    int32_t GetCapabilityLevel() override { return 0; }
    // The three int32_t outputs stay unset, so a caller has to check the result before using them.
    HRESULT RgbToYuv(uint8_t, uint8_t, uint8_t, int32_t*, int32_t*, int32_t*) override {
        return E_NOTIMPL;
    }
    HRESULT ConvertToAyuv(const BYTE*, int32_t, int32_t, int32_t, BYTE*, int32_t) override {
        return E_NOTIMPL;
    }
    HRESULT ResampleReduce(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                           uint32_t) override {
        return E_NOTIMPL;
    }
    // Takes the same parameters as ResampleReduce, while ResampleHQ adds two more uint32_t values.
    HRESULT Resample(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                     uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT ResampleHQ(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                       uint32_t, uint32_t, uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT PrepareEdges(BYTE*, int32_t, int32_t, int32_t, BYTE*, uint32_t, uint32_t) override {
        return E_NOTIMPL;
    }
    // From here on the operations are noexcept, and an override in a double must be noexcept too
    // or it does not compile. An exception leaving such an override, a failed gtest assertion set
    // to throw for example, ends in std::terminate.
    HRESULT BlendRect(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t, uint8_t, uint32_t,
                      uint32_t, uint32_t, float, float) noexcept override {
        return E_NOTIMPL;
    }
    // BlendRect, this one and BlendRectSource have identical parameter lists.
    HRESULT BlendRectUseSourceAlpha(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t, uint8_t,
                                    uint32_t, uint32_t, uint32_t, float, float) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlendRectSource(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t, uint8_t,
                            uint32_t, uint32_t, uint32_t, float, float) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlendRectSubpixel(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t,
                              int32_t, const float*, uint8_t, uint32_t, uint32_t, uint32_t,
                              const RECT*) noexcept override {
        return E_NOTIMPL;
    }
    // One uint32_t fewer than BlendRectSubpixel, so an override copied from there needs its list
    // shortened.
    HRESULT BlendRectSubpixelSource(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t,
                                    int32_t, const float*, uint8_t, uint32_t, uint32_t,
                                    const RECT*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT RgbToYuv4(const BYTE*, int32_t*, int32_t*, int32_t*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlurImage(BYTE*, int32_t, int32_t, int32_t, float) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlurImageFast(BYTE*, int32_t, int32_t, int32_t, float) noexcept override {
        return E_NOTIMPL;
    }
    // Shares its parameters with BlurImage, BlurImageFast and RefineKeyedAlpha.
    HRESULT BlurMask(BYTE*, int32_t, int32_t, int32_t, float) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlurRows(BYTE*, int32_t, int32_t, int32_t, float, uint32_t, int32_t,
                     int32_t) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT BlurColumns(BYTE*, int32_t, int32_t, int32_t, float, uint32_t, int32_t,
                        int32_t) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT ResampleImage(BYTE*, int32_t, int32_t, int32_t, const float*, float, const BYTE*,
                          int32_t, int32_t, int32_t, const float*, float, uint32_t, uint32_t,
                          uint32_t, uint32_t, uint32_t) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT TransformImage(const BYTE*, int32_t, int32_t, int32_t, float, BYTE*, int32_t, int32_t,
                           int32_t, float, uint32_t, uint32_t, uint32_t, float,
                           uint32_t) noexcept override {
        return E_NOTIMPL;
    }
    // Not TransformImage with a row range appended: one uint32_t before the last float is gone,
    // and two int32_t values replace the final uint32_t.
    HRESULT TransformImageRows(const BYTE*, int32_t, int32_t, int32_t, float, BYTE*, int32_t,
                               int32_t, int32_t, float, uint32_t, uint32_t, float, int32_t,
                               int32_t) noexcept override {
        return E_NOTIMPL;
    }
    // The three mask resamplers have the same signature, so a double meant to serve whichever one
    // is chosen must override all three.
    HRESULT ResampleMaskFast(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t,
                             int32_t, int32_t, int32_t, const RECT*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT ResampleMask(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                         int32_t, int32_t, const RECT*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT ResampleMaskHQ(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                           int32_t, int32_t, const RECT*) noexcept override {
        return E_NOTIMPL;
    }
    // Neither the second image nor the two int32_t results are filled in, so no bounds can be read
    // after this failure.
    HRESULT GetMotionBlurBounds(const VelmoraImage*, VelmoraImage*, const VelmoraMotionVector*,
                                int32_t*, int32_t*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT DrawMotionBlur(const VelmoraImage*, VelmoraImage*,
                           const VelmoraMotionVector*) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT ApplyChromaKey(VelmoraImage*, const VelmoraChromaKey*, uint32_t) noexcept override {
        return E_NOTIMPL;
    }
    HRESULT RefineKeyedAlpha(BYTE*, int32_t, int32_t, int32_t, float) noexcept override {
        return E_NOTIMPL;
    }

protected:
    // Protected, so a VelmoraStub cannot be declared on its own or deleted through a VelmoraStub
    // pointer; only a derived double destroys it.
    ~VelmoraStub() = default;
};

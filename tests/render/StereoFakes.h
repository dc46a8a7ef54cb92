// A stereoscopic module answering one fixed disparity, swapped into an engine in place of
// the loaded module for the life of the fake.
#pragma once

#include "Dorvix.h"
#include "engine/CPicture.h"

class FixedDisparityDorvix final : public Dorvix {
public:
    FixedDisparityDorvix(CPicture& p, float disparity) : p_(p), disparity_(disparity) {
        loaded_ = p.LoadDorvix() != nullptr;
        real_ = p.Dorvix;
        p.Dorvix = this;
    }
    ~FixedDisparityDorvix() { p_.Dorvix = real_; }
    bool loaded() const { return loaded_; }

    HRESULT SetDisplay(const DorvixDisplay*) override { return S_OK; }
    HRESULT SetDistanceType(uint32_t) override { return S_OK; }
    HRESULT GetDepthBounds(float* lower, float* upper) override {
        *lower = -1.0f;
        *upper = 1.0f;
        return S_OK;
    }
    HRESULT GetDisparity(float, float* disparity) override {
        *disparity = disparity_;
        return fails ? E_FAIL : S_OK;
    }
    bool fails = false;

private:
    CPicture& p_;
    ::Dorvix* real_ = nullptr;
    float disparity_;
    bool loaded_ = false;
};

// An engine whose image library is spied on, a test picture in a padded buffer, and the
// placement of an upright or turned picture, for the layer-builder tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/render/SpyVelmora.h"
#include "tests/support/EngineHandle.h"

// A width x height picture inside a one-pixel ring, in test memory (the record owns no
// block).
class PaddedPicture {
public:
    PaddedPicture(int32_t width, int32_t height)
        : memory_(size_t(width * 4 + 8) * size_t(height + 2) + 32, 0) {
        buffer_.Width = width;
        buffer_.Height = height;
        buffer_.Aligned = memory_.data();
    }
    const PaddedBuffer& buffer() const { return buffer_; }
    BYTE* at(int32_t x, int32_t y) { return buffer_.Pixels().At(x, y); }
    uint32_t Pixel(int32_t x, int32_t y) {
        uint32_t v;
        std::memcpy(&v, at(x, y), 4);
        return v;
    }
    void SetPixel(int32_t x, int32_t y, uint32_t v) { std::memcpy(at(x, y), &v, 4); }
    void Fill(uint32_t v) {
        for (int32_t y = 0; y < buffer_.Height; ++y)
            for (int32_t x = 0; x < buffer_.Width; ++x) SetPixel(x, y, v);
    }

private:
    std::vector<BYTE> memory_;
    PaddedBuffer buffer_{};
};

inline uint32_t LayerPixel(const LayerBuffer& layer, int32_t margin, int32_t x, int32_t y) {
    uint32_t v;
    std::memcpy(&v, layer.Bits + ((margin + y) * layer.StridePixels() + margin + x) * 4, 4);
    return v;
}

inline Placement UprightPlacement(int32_t w, int32_t h) {
    Placement p{};
    p.Right = w;
    p.Bottom = h;
    p.Width = float(w);
    p.Height = float(h);
    p.Cos = 1.0f;
    return p;
}

inline Placement TurnedPlacement(int32_t w, int32_t h, float degrees) {
    Placement p = UprightPlacement(w, h);
    p.Degree = degrees;
    const double angle = degrees * 3.14159265358979323846 / 180.0;
    p.Cos = degrees == 90.0f ? 0.0f : float(std::cos(angle));
    p.Sin = float(std::sin(angle));
    return p;
}

class EffectLayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(real_, nullptr);
        CPicture& p = picture();
        p.Velmora = &spy_;
        p.Output.Width = 640;
        p.Output.Height = 360;
        p.Output.OutputAspectRatioX = 16;
        p.Output.OutputAspectRatioY = 9;
        p.Output.OutputQuality = 1;
        p.ScaleX = p.ScaleY = 1.0f;
        p.Picture.PosType = 0;
        p.MainView.Source.UseAlpha = 1;
        // No blur unless a test asks for one.
        p.Shadow.BlurRadius = 0;
        p.Face.BlurRadius = 0;
    }
    void TearDown() override {
        ReleaseRenderStateBuffers(&picture().MainView.RenderState);
        picture().Velmora = real_;
    }

    CPicture& picture() { return *engine_.picture(); }
    ::RenderState& state() { return picture().MainView.RenderState; }
    static SourceRegionState WholeRegion(const PaddedBuffer& source) {
        SourceRegionState region{};
        region.RectF = {0.f, 0.f, float(source.Width), float(source.Height)};
        return region;
    }
    HRESULT BuildFace(const PaddedBuffer& source, const Placement& placement) {
        const SourceRegionState region = WholeRegion(source);
        return picture().BuildFaceLayerRect(&state(), source, &region, &placement);
    }
    HRESULT BuildAll(const PaddedBuffer& source, const Placement& placement) {
        const SourceRegionState region = WholeRegion(source);
        return picture().BuildEffectLayers(&state(), source, &region, &placement,
                                           &picture().MainView.Position);
    }

    EngineHandle engine_;
    Velmora* real_ = engine_.picture()->Velmora;
    SpyVelmora spy_{real_};
};

// An engine whose image library is spied on, a test picture in a padded buffer, and the
// placement of an upright or turned picture, for the layer-builder tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/render/LayerFixtures.h"
#include "tests/render/SpyVelmora.h"
#include "tests/support/EngineHandle.h"

// Runs the picture's layer builders on a small padded source and lets tests read the layers back.
// SetUp puts the spy in place of the engine's image module and fixes the output, scale and blur;
// BuildFace and BuildAll then pass the whole source as region with a hand-made placement, and the
// results land in the main view's render state, reached through state(). LayerPixel reads them,
// its margin moving (0, 0) to the picture's first pixel inside a layer widened by blur.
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
    // The cosine of 90 degrees comes out as about 6e-17 in floating point; an exact 0 gives the
    // builder a true right angle. Other right angles, such as 270, keep their tiny remainder.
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
        // Members are destroyed in reverse order, spy_ before engine_, so the engine must have its
        // own module back by then.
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
    // Must stay between engine_ and spy_: it is read from the engine, and the spy is constructed
    // from it.
    Velmora* real_ = engine_.picture()->Velmora;
    SpyVelmora spy_{real_};
};

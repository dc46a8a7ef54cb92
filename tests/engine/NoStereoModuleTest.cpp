// Stereoscopic settings where the stereoscopic module cannot be loaded.
#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

// Covers the two stereoscopic setters when their module cannot be loaded: a refused SetOutput has
// already stored its record, while a refused SetS3DDistanceType leaves type 0 in place.
TEST(NoStereoModule, StereoOutputIsRefusedButStored) {
    EngineHandle engine;
    MetaOutput out;
    engine->GetOutput(&out);
    out.StereoOutputMode = 3;
    out.Width = 640;
    out.Height = 480;
    EXPECT_EQ(engine->SetOutput(&out), E_INVALIDARG);
    MetaOutput stored;
    engine->GetOutput(&stored);
    EXPECT_EQ(stored.StereoOutputMode, 3);
    EXPECT_EQ(stored.Width, 640);
    // The scale follows the refused record too: 640 / 320 = 2. The change flag, though, stays
    // clear.
    EXPECT_EQ(engine.picture()->ScaleX, 2.0f);
    EXPECT_EQ(engine.picture()->SettingsChanged, 0u);
}

TEST(NoStereoModule, NewDistanceTypeIsRefused) {
    EngineHandle engine;
    EXPECT_EQ(engine->SetS3DDistanceType(2), E_INVALIDARG);
    MetaS3D s3d;
    engine->GetS3DDistance(&s3d);
    EXPECT_EQ(s3d.DistanceType, 0u);
    EXPECT_EQ(s3d.DepthLowerBound, -0.33333334f);
}

// This test runs beside an image-utility module that reports capability level 8.
#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

TEST(CapabilityLevel, LevelEightSelectsTheFastResampler) {
    EngineHandle engine;
    ASSERT_NE(engine.picture()->Velmora, nullptr);
    EXPECT_EQ(engine.picture()->Velmora->GetCapabilityLevel(), 8);
    EXPECT_EQ(engine.picture()->FastResampler, 1u);
}

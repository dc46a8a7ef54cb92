// The real image-utility module never reports level 8, so no machine is put on the fast
// mask resampler (its level-8 counterpart is FastResamplerTest, beside a fake module).
#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

TEST(CapabilityLevel, RealModuleStopsAtThreeAndKeepsTheFullResampler) {
    EngineHandle engine;
    ASSERT_NE(engine.picture()->Velmora, nullptr);
    __builtin_cpu_init();
    EXPECT_EQ(engine.picture()->Velmora->GetCapabilityLevel(),
              __builtin_cpu_supports("sse4.1") ? 3 : 0);
    EXPECT_EQ(engine.picture()->FastResampler, 0u);
}

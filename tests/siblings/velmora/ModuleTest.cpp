// Loading the module: its two exports, its level, and nothing else visible.
#include <gtest/gtest.h>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

// SSE4.1 and above, AVX2 included, report 3: the module never asks for level 8's fast
// resampler.
int32_t ExpectedLevel() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1") ? 3 : 0;
}

TEST(VelmoraModule, ExportsCreateAnObjectThatInitializes) {
    LoadedVelmora loaded;
    ASSERT_NE(loaded.module(), nullptr);
    ASSERT_NE(loaded.object(), nullptr);
    EXPECT_EQ(loaded.object()->Initialize(), S_OK);
}

TEST(VelmoraModule, EachCallMakesItsOwnObject) {
    LoadedVelmora first;
    LoadedVelmora second;
    ASSERT_NE(first.object(), nullptr);
    ASSERT_NE(second.object(), nullptr);
    EXPECT_NE(first.object(), second.object());
}

TEST(VelmoraModule, ReportsTheProcessorsVectorLevelUpToThree) {
    LoadedVelmora loaded;
    ASSERT_NE(loaded.object(), nullptr);
    loaded.object()->Initialize();
    EXPECT_EQ(loaded.object()->GetCapabilityLevel(), ExpectedLevel());
}

TEST(VelmoraModule, KeepsItsKernelsOutOfTheDynamicSymbols) {
    LoadedVelmora loaded;
    ASSERT_NE(loaded.module(), nullptr);
    // velmora::CpuLevel() and velmora::RowKernelsFor(int), as the compiler names them.
    EXPECT_EQ(platform::GetExport(loaded.module(), "_ZN7velmora8CpuLevelEv"), nullptr);
    EXPECT_EQ(platform::GetExport(loaded.module(), "_ZN7velmora13RowKernelsForEi"), nullptr);
}

}  // namespace

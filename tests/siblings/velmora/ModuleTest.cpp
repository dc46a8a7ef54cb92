// Loading the module: its two exports, its level, and nothing else visible.
#include <gtest/gtest.h>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

int32_t ExpectedLevel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return 8;
    if (__builtin_cpu_supports("sse4.1")) return 3;
    return 0;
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

TEST(VelmoraModule, ReportsTheProcessorsVectorLevel) {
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

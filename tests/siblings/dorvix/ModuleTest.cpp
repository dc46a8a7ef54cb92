// Loading the module: its two exports and nothing else visible.
#include <gtest/gtest.h>

#include "siblings/dorvix/LoadedDorvix.h"

namespace {

TEST(DorvixModule, ExportsMakeAnObject) {
    LoadedDorvix loaded;
    ASSERT_NE(loaded.module(), nullptr) << "libDorvix.so not loadable beside the test";
    EXPECT_NE(loaded.object(), nullptr);
}

TEST(DorvixModule, EachObjectKeepsItsOwnSettings) {
    LoadedDorvix first;
    LoadedDorvix second;
    ASSERT_NE(first.object(), nullptr);
    ASSERT_NE(second.object(), nullptr);
    EXPECT_NE(first.object(), second.object());
    // Only the first object gets the millimetre display, so a is 6.5 while b keeps the default
    // display's value of about 28.19. Settings shared through the module would make the two equal.
    ASSERT_EQ(first.object()->SetDisplay(&kMillimetreDisplay), S_OK);
    float a = 0, b = 0;
    first.object()->GetDisparity(0.25f, &a);
    second.object()->GetDisparity(0.25f, &b);
    EXPECT_NE(a, b);
}

TEST(DorvixModule, ReleasingNothingIsHarmless) {
    LoadedDorvix loaded;
    const auto release =
        reinterpret_cast<ReleaseDorvixFn>(platform::GetExport(loaded.module(), "ReleaseDorvix"));
    ASSERT_NE(release, nullptr);
    // The object held by loaded is not involved here; its destructor still releases that one.
    release(nullptr);
}

TEST(DorvixModule, KeepsItsClassOutOfTheDynamicSymbols) {
    LoadedDorvix loaded;
    // A null lookup below says something about hidden names only if the module really loaded.
    ASSERT_NE(loaded.module(), nullptr);
    // CDorvix::SetDisplay(DorvixDisplay const*) and CDorvix's vtable, as the compiler names them.
    EXPECT_EQ(platform::GetExport(loaded.module(), "_ZN7CDorvix10SetDisplayEPK13DorvixDisplay"),
              nullptr);
    EXPECT_EQ(platform::GetExport(loaded.module(), "_ZTV7CDorvix"), nullptr);
}

}  // namespace

/*
 * Loads a test module from a folder beside the executable, calls its exports through function
 * pointers, and checks that failed loads and lookups give null.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Library.h"

namespace {

constexpr char kModule[] = "libplatform_test_module.so";

std::string TestModuleFolder() { return platform::ModuleFolder() + "platform_test_modules/"; }

TEST(Library, ModuleFolderIsTheFolderOfThisExecutable) {
    // On Linux this link leads to the running program. parent_path drops the final slash, which
    // ModuleFolder keeps.
    const std::string expected =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(platform::ModuleFolder(), expected);
}

TEST(Library, LoadsAModuleFromTheFolderAndFindsItsExports) {
    platform::ModuleHandle module = platform::LoadModule(TestModuleFolder(), kModule);
    ASSERT_NE(module, nullptr);
    // The export comes back untyped, so the signature in the cast has to match the module's
    // function; nothing checks it.
    auto* answer =
        reinterpret_cast<int (*)()>(platform::GetExport(module, "PlatformTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // Inside a shared object the folder is the object's own, not the executable's.
    auto* folder = reinterpret_cast<const char* (*)()>(
        platform::GetExport(module, "PlatformTestModuleFolder"));
    ASSERT_NE(folder, nullptr);
    // Compared before FreeModule, as text inside the module may be unmapped with it.
    EXPECT_EQ(std::string(folder()), TestModuleFolder());
    EXPECT_EQ(platform::GetExport(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(platform::GetExport(module, nullptr), nullptr);
    platform::FreeModule(module);
}

TEST(Library, RefusesWhatIsNotAModuleInTheFolder) {
    const std::string folder = TestModuleFolder();
    EXPECT_EQ(platform::LoadModule(folder, "libno_such_module.so"), nullptr);
    EXPECT_EQ(platform::LoadModule(folder, nullptr), nullptr);
    EXPECT_EQ(platform::LoadModule(folder, ""), nullptr);
    EXPECT_EQ(platform::LoadModule("", "libc.so.6"),
              nullptr);  // never from the system's search path
    // malloc exists in the process, so null here proves that a null handle does not search the
    // global symbols.
    EXPECT_EQ(platform::GetExport(nullptr, "malloc"), nullptr);
    platform::FreeModule(nullptr);
}

}  // namespace

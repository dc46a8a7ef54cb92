// The module as the engine reaches it: libDorvix.so loaded by name from the folder this
// test binary lives in (the build puts both there), one object made by its GetDorvix
// export and handed back to its ReleaseDorvix export.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Dorvix.h"
#include "Library.h"

class LoadedDorvix {
public:
    LoadedDorvix();
    ~LoadedDorvix();
    LoadedDorvix(const LoadedDorvix&) = delete;
    LoadedDorvix& operator=(const LoadedDorvix&) = delete;

    platform::ModuleHandle module() const { return module_; }
    // Null when the module or one of its exports is missing.
    Dorvix* object() const { return object_; }

private:
    platform::ModuleHandle module_ = nullptr;
    ReleaseDorvixFn release_ = nullptr;
    Dorvix* object_ = nullptr;
};

// A display whose numbers are easy to follow by hand: a 50-inch 4:3 screen is
// 50 · 25.4 · 4/5 = 1016 mm wide, so a 1016-pixel frame has one pixel per millimetre.
inline constexpr DorvixDisplay kMillimetreDisplay = {50, 4, 3, 1016, 762, 4064};

// Fixture of the tests that call the module's operations.
class DorvixTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(loaded_.object(), nullptr) << "libDorvix.so not loadable beside the test";
    }
    Dorvix& dorvix() { return *loaded_.object(); }
    float Disparity(float depth) {
        float disparity = NAN;
        EXPECT_EQ(dorvix().GetDisparity(depth, &disparity), S_OK) << depth;
        return disparity;
    }

private:
    LoadedDorvix loaded_;
};

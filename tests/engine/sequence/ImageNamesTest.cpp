// Reading the selection back: its count, and each name by the two-call protocol (a null
// buffer asks for the units needed, terminator included).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/engine/sequence/SequenceEngine.h"

namespace {

// Every test reads back the same two-name selection, set from one entry with a folder and one
// without. The constructor uses EXPECT_EQ because gtest's ASSERT macros return from the function,
// which a constructor does not allow.
class ImageNames : public ::testing::Test {
protected:
    ImageNames() {
        EXPECT_EQ(SetImageList(engine.get(), {u"C:\\a\\x.png", u"long_name.png"}), S_OK);
    }
    EngineHandle engine;
};

TEST_F(ImageNames, TheCountIsTheSelection) {
    size_t count = 0;
    ASSERT_EQ(engine->GetAnimationImageCount(&count), S_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(engine->GetAnimationImageCount(nullptr), E_POINTER);
}

TEST_F(ImageNames, ANullBufferAsksForTheLength) {
    uint32_t length = 0;
    ASSERT_EQ(engine->GetAnimationImageName(0, nullptr, &length), S_OK);
    EXPECT_EQ(length, 6u);  // "x.png" and its terminator
}

TEST_F(ImageNames, TheNameIsCopiedWithItsTerminator) {
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Exactly enough: 13 characters and the terminator.
    uint32_t length = 14;
    ASSERT_EQ(engine->GetAnimationImageName(1, buffer, &length), S_OK);
    EXPECT_EQ(std::u16string(buffer), u"long_name.png");
    // Index 14 is the first unit past the stated length, so it must keep its filler.
    EXPECT_EQ(buffer[14], u'#');
}

TEST_F(ImageNames, RefusedRequestsCopyNothing) {
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // One unit short of the 6 that "x.png" needs.
    uint32_t small = 5;
    EXPECT_EQ(engine->GetAnimationImageName(0, buffer, &small), E_INVALIDARG);
    uint32_t enough = 8;
    // The length would do here; index 2 is refused because the two names are 0 and 1.
    EXPECT_EQ(engine->GetAnimationImageName(2, buffer, &enough), E_FAIL);
    EXPECT_EQ(engine->GetAnimationImageName(0, buffer, nullptr), E_POINTER);
    // The untouched buffer has no terminator, so its length is given.
    EXPECT_EQ(std::u16string(buffer, 8), u"########");
}

}  // namespace

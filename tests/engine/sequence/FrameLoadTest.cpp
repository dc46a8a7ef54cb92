// Loading the frames of an image sequence at once: each selected file lands in its own slot,
// a file that fails leaves only its own slot empty, and the frames stay within the memory
// budget; releasing them, or a new list, leaves no frame behind.
#include <gtest/gtest.h>

#include "tests/engine/sequence/SequenceEngine.h"

namespace {

class FrameLoad : public ::testing::Test, protected SequenceEngine {};

TEST_F(FrameLoad, EveryFileIsDecodedIntoItsSlot) {
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    ASSERT_EQ(p->DecodedFrames.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
    // Frames are decoded whole, at the size of the file.
    EXPECT_EQ(p->DecodedFrames[3]->ViewWidth, 4);
    EXPECT_EQ(p->DecodedFrames[3]->Rows, 2);
}

struct FailingFileCase {
    const char* name;
    uint32_t failing;
    HRESULT result;  // the last file's
};

std::ostream& operator<<(std::ostream& os, const FailingFileCase& c) { return os << c.name; }

class FrameLoadFailingFile : public FrameLoad,
                             public ::testing::WithParamInterface<FailingFileCase> {};

TEST_P(FrameLoadFailingFile, LeavesOnlyItsOwnSlotEmpty) {
    const FailingFileCase& c = GetParam();
    decoder.FailToOpen(FrameName(c.failing));
    EXPECT_EQ(engine->LoadAnimationFrames(), c.result);
    ASSERT_EQ(p->DecodedFrames.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(SlotColour(i), i == c.failing ? 0u : FrameColour(i)) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, FrameLoadFailingFile,
                         ::testing::Values(FailingFileCase{"in_the_middle", 1, S_OK},
                                           FailingFileCase{"the_last", 3, E_FAIL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoad, TheMemoryBudgetLeavesLaterFramesToBeDecodedOnDemand) {
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    const auto frameBytes = static_cast<uint64_t>(p->DecodedFrames[0]->Allocated);
    p->FrameMemoryBudget = 2 * frameBytes;
    EXPECT_EQ(engine->LoadAnimationFrames(), S_FALSE);
    EXPECT_EQ(SlotColour(0), FrameColour(0));
    EXPECT_EQ(SlotColour(1), FrameColour(1));
    EXPECT_EQ(SlotColour(2), 0u);
    EXPECT_EQ(SlotColour(3), 0u);
}

TEST_F(FrameLoad, ReleasingLeavesNoFrame) {
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    EXPECT_EQ(engine->ReleaseAnimationFrames(), S_OK);
    EXPECT_TRUE(p->DecodedFrames.empty());
}

TEST_F(FrameLoad, ANewListDropsTheFramesOfTheOldOne) {
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    ASSERT_EQ(SetImageList(engine.get(), {FrameName(7)}), S_OK);
    EXPECT_TRUE(p->DecodedFrames.empty());
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    EXPECT_EQ(SlotColour(0), FrameColour(7));
}

TEST_F(FrameLoad, AnEmptySelectionLoadsNothing) {
    ASSERT_EQ(engine->SetReferencePath(u"/elsewhere/"), S_OK);  // empties the lists
    EXPECT_EQ(engine->LoadAnimationFrames(), S_OK);
    EXPECT_TRUE(p->DecodedFrames.empty());
    EXPECT_TRUE(decoder.Opened().empty());
}

TEST_F(FrameLoad, WithoutADecoderEveryFileFails) {
    p->Decoder = nullptr;
    EXPECT_EQ(engine->LoadAnimationFrames(), E_FAIL);
    EXPECT_EQ(SlotColour(0), 0u);
}

}  // namespace

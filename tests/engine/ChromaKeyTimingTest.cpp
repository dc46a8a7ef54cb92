// The legacy keyer's timing probe times keyings of a copy of the prepared source: the
// source stays as it was, the copy is freed, and with nothing to time the answer is 0.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/FailingPixelMemory.h"

namespace {

constexpr int32_t kW = 64, kH = 48;

class ChromaKeyTimingTest : public testing::Test {
protected:
    void SetUp() override {
        // Green, keyed green at a wide tolerance: keying the source itself would clear it.
        picture().ChromaKeyAndMask.ColorKey = 0x00FF00;
        picture().ChromaKeyAndMask.ColorKeyRange = 100;
    }
    CPicture& picture() { return *engine_.picture(); }
    // Drawing one frame is what fills the source buffer, here from a 32 x 24 host picture in a 64
    // x 48 frame; the last check makes sure there are pixels to time.
    void PrepareSource() {
        SetFrameSize(engine_.get(), kW, kH);
        UseHostPicture(engine_.get(), &host_, kW / 2, kH / 2);
        std::vector<BYTE> frame(size_t(kW) * kH * 4);
        ASSERT_EQ(engine_->RenderFrame(frame.data(), 0.5f), S_OK);
        ASSERT_NE(picture().MainView.SourceBuffer.FirstPixel(), nullptr);
    }
    // Copies the source row by row, Width * 4 bytes from each, so bytes between the end of a row's
    // pixels and the next row never enter a comparison.
    std::vector<BYTE> SourceBytes() {
        const SourceWorkingBuffer& s = picture().MainView.SourceBuffer;
        std::vector<BYTE> bytes;
        for (int32_t y = 0; y < s.Height; ++y)
            bytes.insert(bytes.end(), s.FirstPixel() + y * s.RowBytes(),
                         s.FirstPixel() + y * s.RowBytes() + s.Width * 4);
        return bytes;
    }

    EngineHandle engine_;
    // 32 x 24 = 768 opaque pixels of the key colour.
    std::vector<uint32_t> host_ = std::vector<uint32_t>(size_t(kW / 2) * (kH / 2), 0xFF00FF00u);
};

TEST_F(ChromaKeyTimingTest, NoRunsTimeNothing) {
    PrepareSource();
    EXPECT_EQ(engine_->MeasureChromaKeyTime(-3), 0);
    EXPECT_EQ(engine_->MeasureChromaKeyTime(0), 0);
}

TEST_F(ChromaKeyTimingTest, TheSourceStaysAsItWasAndTheCopyIsFreed) {
    PrepareSource();
    const std::vector<BYTE> before = SourceBytes();
    // Counted after the source is prepared, so the blocks it holds are in the baseline and only a
    // copy left behind would change the count.
    const long blocks = platform::LivePixelBlocks();
    // The time varies from run to run, so only its sign is checked.
    EXPECT_GE(engine_->MeasureChromaKeyTime(5), 0);
    EXPECT_EQ(SourceBytes(), before);
    EXPECT_EQ(platform::LivePixelBlocks(), blocks);
}

TEST_F(ChromaKeyTimingTest, WithoutAPreparedSourceNothingIsTakenOrTimed) {
    // No frame has been drawn in this test, so the source buffer has no pixels yet.
    ASSERT_EQ(picture().MainView.SourceBuffer.FirstPixel(), nullptr);
    const long blocks = platform::LivePixelBlocks();
    EXPECT_EQ(engine_->MeasureChromaKeyTime(5), 0);
    EXPECT_EQ(platform::LivePixelBlocks(), blocks);
}

TEST_F(ChromaKeyTimingTest, WithoutMemoryForTheCopyTheAnswerIs0) {
    PrepareSource();
    const std::vector<BYTE> before = SourceBytes();
    // With no block granted the copy cannot be made; the source was prepared before the limit
    // applies.
    EXPECT_EQ(WithPixelBlocks(0, [&] { return engine_->MeasureChromaKeyTime(3); }), 0);
    EXPECT_EQ(SourceBytes(), before);
}

}  // namespace

// The frames a series shows: every file up to 299 files; from 300 on every s-th, s being
// the file count over 150 (at most 5), spread over the whole series in steps of n / c for
// the c = n / s frames kept; the time per frame is the duration over the frames kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"

namespace {

struct SelectionCase {
    size_t files;
    size_t count;
    size_t first;
    size_t last;
};

std::ostream& operator<<(std::ostream& os, const SelectionCase& c) {
    return os << c.files << " files";
}

class FrameSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(FrameSelection, ThinsLongSeries) {
    const SelectionCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->SequenceDuration = 15000;
    for (size_t i = 0; i < c.files; ++i) p->SequenceFiles.push_back(std::u16string(1, char16_t(i)));
    ASSERT_EQ(p->SelectAnimationFrames(), S_OK);
    ASSERT_EQ(p->SelectedFiles.size(), c.count);
    EXPECT_EQ(p->SelectedFiles.front()[0], c.first);
    EXPECT_EQ(p->SelectedFiles.back()[0], c.last);
    EXPECT_FLOAT_EQ(p->MsPerFrame, 15000.0f / static_cast<float>(c.count));
}

// Last index: truncate((c - 1) * n / c), e.g. 301 files: 149 * 301 / 150 = 298.99.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FrameSelection, ::testing::Values(
    SelectionCase{100, 100, 0, 99},
    SelectionCase{150, 150, 0, 149},
    SelectionCase{151, 151, 0, 150},
    SelectionCase{299, 299, 0, 298},
    SelectionCase{300, 150, 0, 298},
    SelectionCase{301, 150, 0, 298},
    SelectionCase{449, 224, 0, 446},
    SelectionCase{450, 150, 0, 447},
    SelectionCase{749, 187, 0, 744},
    SelectionCase{750, 150, 0, 745},
    SelectionCase{1000, 200, 0, 995}),
    [](const auto& info) { return std::to_string(info.param.files); });
// clang-format on

TEST(FrameSelectionSpacing, EveryFifthFileOfAThousand) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    for (size_t i = 0; i < 1000; ++i) p->SequenceFiles.push_back(std::u16string(1, char16_t(i)));
    ASSERT_EQ(p->SelectAnimationFrames(), S_OK);
    for (size_t k = 0; k < p->SelectedFiles.size(); ++k)
        ASSERT_EQ(p->SelectedFiles[k][0], 5 * k) << "frame " << k;
}

TEST(FrameSelectionEmpty, AnEmptySeriesKeepsTheTimePerFrame) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->MsPerFrame = 42.0f;
    p->SelectedFiles = {u"old.png"};
    ASSERT_EQ(p->SelectAnimationFrames(), S_OK);
    EXPECT_TRUE(p->SelectedFiles.empty());
    EXPECT_EQ(p->MsPerFrame, 42.0f);
}

}  // namespace

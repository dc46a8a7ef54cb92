// Importing the host's buffer into the padded working picture: one view of it, forced opaque
// unless the host asks for its alpha, flipped, then bordered with the edge pixels beside the
// border; a buffer much larger than the output is reduced to what the output quality needs.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/source/PaddedPicture.h"
#include "tests/engine/source/RecordingVelmora.h"
#include "tests/engine/source/SourceEngine.h"

namespace {

struct HostCase {
    const char* name;
    int32_t w, h;
    uint32_t half;
    BOOL useAlpha;
    BOOL fillAlpha;
    int32_t flip;
};

std::ostream& operator<<(std::ostream& os, const HostCase& c) { return os << c.name; }

class HostImport : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostImport, LaysOutThePaddedPicture) {
    const HostCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->Output.YUVFormat = 1;  // the host's pixels are already in the frame's format
    p->MainView.Source.DrawFlipType = c.flip;
    // Two spare pixels at the end of each row.
    const int32_t rowPixels = (c.half == 0 ? c.w : 2 * c.w) + 2;
    TestPixels src(rowPixels, c.h,
                   [](int32_t x, int32_t y) { return Bgra(10 + 7 * x, 20 + 9 * y, 0x80, 0x40); });
    const MetaBufferSource host{c.w, c.h, src.Bits(), src.Pitch(), c.fillAlpha};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);

    ASSERT_EQ(p->ImportHostSource(c.useAlpha, c.half), S_OK);
    const bool forceOpaque = !c.useAlpha || c.fillAlpha;
    ExpectImportedPicture(p->MainView.SourceBuffer, src,
                          {c.w, c.h, c.half, forceOpaque, c.flip, false});
    EXPECT_EQ(p->DecodedWidth, rowPixels);
    EXPECT_EQ(p->DecodedHeight, c.h);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, HostImport,
    ::testing::Values(HostCase{"alpha_kept", 3, 2, 0, 1, 0, 0}, HostCase{"alpha_forced", 3, 2, 0, 0, 0, 0},
                      HostCase{"fill_alpha_wins_over_use_alpha", 3, 2, 0, 1, 1, 0},
                      HostCase{"left_view", 3, 2, 1, 1, 0, 0}, HostCase{"right_view", 3, 2, 2, 1, 0, 0},
                      HostCase{"vertical_flip_odd", 3, 3, 0, 1, 0, 1},
                      HostCase{"vertical_flip_even", 3, 4, 0, 1, 0, 1},
                      HostCase{"horizontal_flip_odd", 5, 2, 0, 1, 0, 2},
                      HostCase{"horizontal_flip_even", 4, 2, 0, 1, 0, 2},
                      HostCase{"one_pixel_flipped", 1, 1, 0, 1, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(HostImportViews, TheRightViewOfA960WideBufferStarts3840BytesIn) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    TestPixels src(1920, 2, [](int32_t x, int32_t y) { return Bgra(x & 0xFF, x >> 8, y, 255); });
    const MetaBufferSource host{960, 2, src.Bits(), 7680, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    ASSERT_EQ(p->ImportHostSource(1, 2), S_OK);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(960 & 0xFF, 960 >> 8, 0, 255));
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 960, 2), Bgra(1919 & 0xFF, 1919 >> 8, 1, 255));
}

struct ReductionCase {
    const char* name;
    int32_t quality;
    const char* kind;  // nullptr: copied without resampling
    SIZE imported;
};

std::ostream& operator<<(std::ostream& os, const ReductionCase& c) { return os << c.name; }

class HostReduction : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(HostReduction, ALargeBufferIsReducedOnceToTheQualitysSize) {
    const ReductionCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    SetOutputSize(engine.get(), 640, 360, 16, 9, c.quality);
    TestPixels src(1920, 1080, [](int32_t x, int32_t y) { return Bgra(x & 0xFF, y & 0xFF, 7, 0); });
    const MetaBufferSource host{1920, 1080, src.Bits(), 1920 * 4, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    RecordingVelmora velmora(p);

    // Imported twice: the float region follows the reduction once, not twice.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(p->ImportHostSource(1, 0), S_OK);
    const SourceWorkingBuffer& b = p->MainView.SourceBuffer;
    EXPECT_EQ(b.Width, c.imported.cx);
    EXPECT_EQ(b.Height, c.imported.cy);
    if (c.kind) {
        EXPECT_EQ(velmora.Calls, 2);
        EXPECT_EQ(velmora.Last.kind, c.kind);
        EXPECT_EQ(velmora.Last.dstW, c.imported.cx);
        EXPECT_EQ(velmora.Last.dstH, c.imported.cy);
        EXPECT_EQ(velmora.Last.dstPitch, b.RowBytes());
        EXPECT_EQ(velmora.Last.src, src.Bits());
        EXPECT_EQ(velmora.Last.srcW, 1920);
        EXPECT_EQ(velmora.Last.srcH, 1080);
        EXPECT_EQ(velmora.Last.srcPitch, 7680);
        EXPECT_EQ(velmora.Last.forceOpaque, 0u);
        EXPECT_EQ(PaddedAt(b, 0, 0), RecordingVelmora::kFill);
    } else {
        EXPECT_EQ(velmora.Calls, 0);
        EXPECT_EQ(PaddedAt(b, 1 + 300, 1 + 200), Bgra(300 & 0xFF, 200, 7, 0));
    }
    EXPECT_EQ(p->MainView.Region.Region.Right, 1920);
    EXPECT_EQ(p->MainView.Region.Region.Bottom, 1080);
    EXPECT_FLOAT_EQ(p->MainView.Region.RectF.Right, static_cast<float>(c.imported.cx));
    EXPECT_FLOAT_EQ(p->MainView.Region.RectF.Bottom, static_cast<float>(c.imported.cy));
}

// 1920 x 1080 into a 640 x 360 output: once the output is a reduction beyond half each way.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, HostReduction,
                         ::testing::Values(ReductionCase{"quality3_area_reduction", 3, "reduce", {640, 360}},
                                           ReductionCase{"quality2_resample", 2, "resample", {1280, 720}},
                                           ReductionCase{"quality1_copy", 1, nullptr, {1920, 1080}},
                                           ReductionCase{"quality0_copy", 0, nullptr, {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct RefusedCase {
    const char* name;
    MetaBufferSource host;
    uint32_t half;
    HRESULT expected;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class HostImportRefused : public ::testing::TestWithParam<RefusedCase> {};

uint32_t gPixels[64];

TEST_P(HostImportRefused, ABadBufferIsRefusedBeforeAnythingChanges) {
    const RefusedCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    ASSERT_EQ(engine->SetBufferSource(&c.host), S_OK);
    EXPECT_EQ(p->ImportHostSource(1, c.half), c.expected);
    EXPECT_EQ(p->MainView.SourceBuffer.Base.Get(), nullptr);
    EXPECT_EQ(p->DecodedWidth, 0);
    EXPECT_EQ(p->MainView.Region.Enabled, 0u);
    EXPECT_EQ(p->MainView.Source.SrcAspectRatioX, 0);
}

BYTE* const kBits = reinterpret_cast<BYTE*>(gPixels);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, HostImportRefused,
    ::testing::Values(RefusedCase{"no_pixels", {4, 4, nullptr, 16, 0}, 0, E_FAIL},
                      RefusedCase{"unknown_half", {4, 4, kBits, 16, 0}, 3, E_POINTER},
                      RefusedCase{"zero_width", {0, 4, kBits, 16, 0}, 0, E_INVALIDARG},
                      RefusedCase{"negative_height", {4, -4, kBits, 16, 0}, 0, E_INVALIDARG},
                      RefusedCase{"stride_shorter_than_a_row", {4, 4, kBits, 12, 0}, 0, E_INVALIDARG},
                      RefusedCase{"stride_without_the_right_view", {4, 4, kBits, 16, 0}, 2, E_INVALIDARG},
                      RefusedCase{"stride_without_the_left_view_pair", {4, 4, kBits, 28, 0}, 1, E_INVALIDARG},
                      RefusedCase{"beyond_the_size_bound", {40000, 1, kBits, 160000, 0}, 0, E_INVALIDARG}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

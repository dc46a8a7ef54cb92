// Importing a decoded picture into the padded working picture: one view of it, alpha kept or
// forced opaque, a border of the nearest edge pixels, AYUV when the frame is YUV, and the
// flips reversing whole padded rows or columns so that the border stays beside its edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine/source/PaddedPicture.h"
#include "tests/support/EngineHandle.h"

namespace {

struct ImportCase {
    const char* name;
    int32_t w, h;
    uint32_t half;
    BOOL useAlpha;
    int32_t flip;
    uint32_t yuv;
};

std::ostream& operator<<(std::ostream& os, const ImportCase& c) { return os << c.name; }

// Grey pixels for the YUV cases, whose conversion is known exactly: Y is the grey level
// and U = V = 128. Every pixel differs from its neighbours.
uint32_t SourcePixel(const ImportCase& c, int32_t x, int32_t y) {
    if (c.yuv) {
        const uint32_t grey = 16 + 13 * x + 31 * y;
        return Bgra(grey, grey, grey, 0x40);
    }
    return Bgra(10 + 7 * x, 20 + 9 * y, 0x80, 0x40);
}

class DecodedImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(DecodedImport, LaysOutThePaddedPicture) {
    const ImportCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    ASSERT_NE(p->Velmora, nullptr);
    p->Output.YUVFormat = c.yuv;
    p->MainView.Source.DrawFlipType = c.flip;
    const int32_t rowPixels = c.half == 0 ? c.w : 2 * c.w;
    TestPixels src(rowPixels, c.h, [&](int32_t x, int32_t y) { return SourcePixel(c, x, y); });
    const FrameBuffer frame = src.Frame(c.w, c.h);

    ASSERT_EQ(p->ImportDecodedSource(&frame, c.useAlpha, c.half), S_OK);
    ExpectImportedPicture(p->MainView.SourceBuffer, src,
                          {c.w, c.h, c.half, !c.useAlpha, c.flip, c.yuv != 0});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DecodedImport,
    ::testing::Values(ImportCase{"alpha_kept", 3, 2, 0, 1, 0, 0}, ImportCase{"alpha_forced", 3, 2, 0, 0, 0, 0},
                      ImportCase{"left_view", 3, 2, 1, 1, 0, 0}, ImportCase{"right_view", 3, 2, 2, 1, 0, 0},
                      ImportCase{"vertical_flip_odd", 3, 3, 0, 1, 1, 0},
                      ImportCase{"vertical_flip_even", 3, 4, 0, 1, 1, 0},
                      ImportCase{"horizontal_flip_odd", 5, 2, 0, 1, 2, 0},
                      ImportCase{"horizontal_flip_even", 4, 2, 0, 1, 2, 0},
                      ImportCase{"two_by_one_mirrored_with_border", 2, 1, 0, 1, 2, 0},
                      ImportCase{"unknown_flip_leaves_it", 3, 2, 0, 1, 7, 0},
                      ImportCase{"ayuv_over_the_border", 3, 2, 0, 0, 0, 1},
                      ImportCase{"ayuv_flipped_right_view", 4, 3, 2, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class DecodedImportRegion : public ::testing::Test {
protected:
    EngineHandle engine;
    CPicture* p = engine.picture();
    TestPixels src{6, 4, [](int32_t x, int32_t y) { return Bgra(x, y, 0, 255); }};
    FrameBuffer frame = src.Frame(6, 4);
};

TEST_F(DecodedImportRegion, WithoutARegionTheWholePictureBecomesIt) {
    ASSERT_EQ(p->ImportDecodedSource(&frame, 1, 0), S_OK);
    EXPECT_EQ(p->MainView.Region.Enabled, 1u);
    EXPECT_EQ(p->MainView.Region.Region.Right, 6);
    EXPECT_EQ(p->MainView.Region.Region.Bottom, 4);
    EXPECT_EQ(p->MainView.Region.RectF.Right, 6.0f);
}

TEST_F(DecodedImportRegion, AnEnabledRegionIsKept) {
    const MetaSourceRegion crop{1, 1, 3, 2, 0.0f};
    ASSERT_EQ(engine->SetSourceRegion(&crop), S_OK);
    ASSERT_EQ(p->ImportDecodedSource(&frame, 1, 0), S_OK);
    EXPECT_EQ(p->MainView.Region.Region.Right, 3);
    EXPECT_EQ(p->MainView.Region.RectF.Bottom, 2.0f);
}

TEST_F(DecodedImportRegion, RefusedImportsChangeNothing) {
    ASSERT_EQ(p->ImportDecodedSource(&frame, 1, 0), S_OK);
    const BYTE* const base = p->MainView.SourceBuffer.Base.Get();
    const int32_t width = p->MainView.SourceBuffer.Width;
    const uint32_t corner = PaddedAt(p->MainView.SourceBuffer, 1, 1);
    p->MainView.Region.Enabled = 0;

    FrameBuffer empty{};
    FrameBuffer noBits = src.Frame(6, 4);
    noBits.Bits = nullptr;
    EXPECT_EQ(p->ImportDecodedSource(&frame, 1, 3), E_POINTER);
    EXPECT_EQ(p->ImportDecodedSource(nullptr, 1, 0), E_FAIL);
    EXPECT_EQ(p->ImportDecodedSource(&empty, 1, 0), E_FAIL);
    EXPECT_EQ(p->ImportDecodedSource(&noBits, 1, 0), E_FAIL);
    // A flat picture has no right view: reading one would run past its rows.
    EXPECT_EQ(p->ImportDecodedSource(&frame, 1, 2), E_INVALIDARG);
    FrameBuffer shortPitch = src.Frame(6, 4);
    shortPitch.Pitch = 8;
    EXPECT_EQ(p->ImportDecodedSource(&shortPitch, 1, 0), E_INVALIDARG);

    EXPECT_EQ(p->MainView.SourceBuffer.Base.Get(), base);
    EXPECT_EQ(p->MainView.SourceBuffer.Width, width);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), corner);
    EXPECT_EQ(p->MainView.Region.Enabled, 0u);
}

}  // namespace

// The face layer of a rectangular placement: a picture at its own size is copied exactly,
// a quarter turn swaps its sides, a crop shows only itself, the fitted size rounds up,
// a mask scales alpha, the reveal path's ring is transparent, and the keyer is chosen by
// the picture's key settings and keys the picture area only.
#include <gtest/gtest.h>

#include "tests/render/EffectLayerFixture.h"

namespace {

// Sets fields on picture() and state(), builds a face layer from a small synthetic source, then
// checks the pixels in state().FaceLayer and, in many tests, the library calls recorded by spy_.
// The mask, reveal and keyer fixtures each prepare the extra state their path reads before the
// build runs. State, picture and spy last for a whole test, so a test that builds more than once
// sees what the earlier builds left behind.
constexpr uint32_t kQuadrants[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

void FillQuadrants(PaddedPicture& p) {
    const int32_t w = p.buffer().Width, h = p.buffer().Height;
    // The two comparisons form the index: in a 100 x 50 picture (10, 10) gives 0, (60, 10) gives
    // 1, (10, 30) gives 2 and (60, 30) gives 3, that is red, green, blue and yellow.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p.SetPixel(x, y, kQuadrants[(y >= h / 2) * 2 + (x >= w / 2)]);
}

using FaceLayerRectTest = EffectLayerTest;

TEST_F(FaceLayerRectTest, AtItsOwnSizeThePictureIsCopied) {
    PaddedPicture src(100, 50);
    FillQuadrants(src);
    // One half-transparent pixel inside the red quadrant shows that the copy neither forces alpha
    // to 255 nor multiplies the colour by it.
    src.SetPixel(7, 3, 0x80123456u);
    ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(100, 50)), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    ASSERT_EQ(face.Width, 100);
    ASSERT_EQ(face.Height, 50);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x)
            ASSERT_EQ(LayerPixel(face, 0, x, y), src.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(spy_.resamples, 0);
}

TEST_F(FaceLayerRectTest, AQuarterTurnSwapsTheSides) {
    PaddedPicture src(100, 50);
    FillQuadrants(src);
    ASSERT_EQ(BuildFace(src.buffer(), TurnedPlacement(100, 50, 90.f)), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    ASSERT_EQ(face.Width, 50);
    ASSERT_EQ(face.Height, 100);
    // Turned clockwise: top left goes to the top right, and so on round.
    EXPECT_EQ(LayerPixel(face, 0, 44, 5), kQuadrants[0]);
    // Source pixel (x, y) lands on (49 - y, x). So (44, 94) comes from source (94, 5), which is
    // green, and (5, 94) below comes from (94, 44), which is yellow.
    EXPECT_EQ(LayerPixel(face, 0, 44, 94), kQuadrants[1]);
    EXPECT_EQ(LayerPixel(face, 0, 5, 5), kQuadrants[2]);
    EXPECT_EQ(LayerPixel(face, 0, 5, 94), kQuadrants[3]);
}

TEST_F(FaceLayerRectTest, ATurnWithoutMarginWritesEveryPixel) {
    PaddedPicture src(100, 50);
    FillQuadrants(src);
    const Placement turned = TurnedPlacement(100, 50, 15.f);
    ASSERT_EQ(BuildFace(src.buffer(), turned), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    // The first build only gives the layer its size. Filling it with a pattern and building again
    // shows up any pixel the turned picture misses, such as the corners outside it, which would
    // otherwise keep stale content.
    std::memset(face.Bits, 0x5A, size_t(face.StridePixels()) * 4 * size_t(face.Rows()));
    ASSERT_EQ(BuildFace(src.buffer(), turned), S_OK);
    ASSERT_EQ(face.StridePixels(), face.Width);
    for (int32_t y = 0; y < face.Height; ++y)
        for (int32_t x = 0; x < face.Width; ++x)
            ASSERT_NE(LayerPixel(face, 0, x, y), 0x5A5A5A5Au) << x << "," << y;
}

TEST_F(FaceLayerRectTest, ACropDrawnAtTheSourceSizeShowsOnlyTheCrop) {
    PaddedPicture src(640, 360);
    FillQuadrants(src);
    SourceRegionState region{};
    // The region is exactly the red quadrant, enlarged twofold. The placement has the size of the
    // whole source, so a build that compared only those two sizes would copy all four colours.
    // Exact equality also means that no neighbouring colour bleeds in at the crop's edge.
    region.RectF = {0.f, 0.f, 320.f, 180.f};
    const Placement placement = UprightPlacement(640, 360);
    ASSERT_EQ(picture().BuildFaceLayerRect(&state(), src.buffer(), &region, &placement), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    for (int32_t y = 0; y < 360; ++y)
        for (int32_t x = 0; x < 640; ++x)
            ASSERT_EQ(LayerPixel(face, 0, x, y), kQuadrants[0]) << x << "," << y;
}

TEST_F(FaceLayerRectTest, AKeyedPictureRoundsItsFittedSizeUp) {
    PaddedPicture src(40, 30);
    src.Fill(0xFF808080u);
    // With a key time present the size comes from the position's fractions and the output size,
    // not from the 1 x 1 placement passed below.
    picture().KeyTimes.push_back(0.f);
    picture().MainView.Position.Width = 0.8f;
    picture().MainView.Position.Height = 0.5f;
    // 321 * 0.8 is 256.8 and gives 257. 0.8f lies slightly above 0.8, so the exact product with
    // 320 is a hair over 256; that excess must not be rounded up to 257.
    const struct { int32_t frameWidth, fitted; } rows[] = {{320, 256}, {321, 257}};
    for (const auto& row : rows) {
        picture().Output.Width = row.frameWidth;
        picture().Output.Height = 180;
        ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(1, 1)), S_OK);
        EXPECT_EQ(state().ScaledSource.Width, row.fitted) << row.frameWidth;
        EXPECT_EQ(state().FaceLayer.Width, row.fitted) << row.frameWidth;
        EXPECT_EQ(state().ScaledSource.Height, 90);
    }
}

TEST_F(FaceLayerRectTest, AnEmptyPlacementGivesACommittedEmptyLayerWithoutLibraryCalls) {
    PaddedPicture src(40, 30);
    src.Fill(0xFF808080u);
    for (const Placement& placement : {UprightPlacement(0, 30), UprightPlacement(40, 0)}) {
        ASSERT_EQ(BuildFace(src.buffer(), placement), S_OK);
        const LayerBuffer& face = state().FaceLayer;
        EXPECT_NE(face.Bits, nullptr);
        EXPECT_EQ(face.Rect.right - face.Rect.left, 0);
        EXPECT_EQ(face.Rect.bottom - face.Rect.top, 0);
    }
    // The counters cover both builds, as they are not reset between them.
    EXPECT_EQ(spy_.resamples, 0);
    EXPECT_EQ(spy_.transforms, 0);
    EXPECT_TRUE(spy_.edges.empty());
}

class FaceMaskTest : public FaceLayerRectTest {
protected:
    // A mask fitted and current, of w x h bytes.
    void UseMask(int32_t w, int32_t h, const std::vector<BYTE>& bytes) {
        // The plane holds a bare pointer into this member, so the bytes must stay in place until
        // the build is done.
        mask_ = bytes;
        picture().MaskLoaded = 1;
        picture().ChromaKeyAndMask.MaskFile[0] = u'm';
        MaskPlane& plane = state().MaskBuffer;
        plane.Bits = mask_.data();
        plane.Width = w;
        plane.Height = h;
        plane.RowBytes = w;
        // Marks the plane as ready to use; the build then takes these bytes as they are.
        state().MaskBufferValid = 1;
    }
    std::vector<BYTE> mask_;
};

TEST_F(FaceMaskTest, MaskValuesScaleOpaqueAlpha) {
    PaddedPicture src(4, 1);
    src.Fill(0xFF204060u);
    UseMask(4, 1, {0, 1, 128, 255});
    ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(4, 1)), S_OK);
    // Opaque alpha times a mask value must give that value exactly. Dividing by 256 instead of 255
    // would turn 1 into 0 and 255 into 254.
    const uint32_t alpha[4] = {0, 1, 128, 255};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(LayerPixel(state().FaceLayer, 0, x, 0) >> 24, alpha[x]) << x;
}

TEST_F(FaceMaskTest, AMaskOnePixelSmallerKeepsTheLastColumnAndRowOpaque) {
    PaddedPicture src(6, 5);
    src.Fill(0xFF204060u);
    // The mask has no byte for column 5 or row 4 of the 6 x 5 face. Every byte it does have is
    // 255, so a lower alpha could only come from the uncovered pixels being cleared or read out of
    // range.
    UseMask(5, 4, std::vector<BYTE>(20, 255));
    ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(6, 5)), S_OK);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(LayerPixel(state().FaceLayer, 0, x, y) >> 24, 255u) << x << "," << y;
}

class RevealTest : public FaceLayerRectTest {
protected:
    void SetUp() override {
        FaceLayerRectTest::SetUp();
        // Puts the source on the reveal path that the tests below exercise.
        picture().MainView.Source.Subtype = 1;
    }
    void UseReveal(PaddedPicture& reveal) {
        // Only the pixel pointer and the size are handed over. The state borrows the pixels, so
        // the PaddedPicture must outlive the builds that use it.
        PaddedBuffer& r = state().RevealMask;
        r.Aligned = reveal.buffer().Aligned;
        r.Width = reveal.buffer().Width;
        r.Height = reveal.buffer().Height;
    }
};

TEST_F(RevealTest, TheFittedRevealPictureHasATransparentRing) {
    PaddedPicture src(12, 8), reveal(12, 8);
    src.Fill(0xFF00FF00u);
    reveal.Fill(0xFF3060C0u);
    UseReveal(reveal);
    ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(6, 4)), S_OK);
    ASSERT_EQ(spy_.EdgeCallsOfMode(2), 1);
    const LayerBuffer& face = state().FaceLayer;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // The ring loses its alpha but keeps its colour, which leaves a 4 x 2 opaque middle.
            // The source is green and the result is not: the face is taken from the reveal
            // picture.
            const bool ring = x == 0 || y == 0 || x == 5 || y == 3;
            EXPECT_EQ(LayerPixel(face, 0, x, y), ring ? 0x003060C0u : 0xFF3060C0u) << x << "," << y;
        }
}

TEST_F(RevealTest, ARevealTwoPixelsWideHasNoRingPrepared) {
    PaddedPicture src(12, 8), reveal(12, 8);
    reveal.Fill(0xFF3060C0u);
    UseReveal(reveal);
    // Two columns are both border, so a ring would leave no middle at all.
    ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(2, 5)), S_OK);
    EXPECT_EQ(spy_.EdgeCallsOfMode(2), 0);
}

TEST_F(RevealTest, WithoutARevealPictureTheFaceIsTransparent) {
    PaddedPicture src(12, 8), wrongSize(10, 8);
    src.Fill(0xFF00FF00u);
    wrongSize.Fill(0xFF3060C0u);
    // The order matters: once UseReveal has run the picture stays in the state. The first pass has
    // no reveal picture, the second has one 10 wide against a source 12 wide, and it is refused.
    for (bool present : {false, true}) {
        if (present) UseReveal(wrongSize);
        ASSERT_EQ(BuildFace(src.buffer(), UprightPlacement(6, 4)), S_OK);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 6; ++x)
                EXPECT_EQ(LayerPixel(state().FaceLayer, 0, x, y), 0u) << present;
    }
}

class KeyerChoiceTest : public FaceLayerRectTest {
protected:
    void SetUp() override {
        FaceLayerRectTest::SetUp();
        MetaShape& key = picture().ChromaKeyAndMask;
        key.EnableColorKey = 1;
        key.ColorKey = 0x00FF00;
        key.ColorKeyRangeS = 20;
        key.ColorKeyEdgeSharpness = 1.5f;
        // The key colour equals the one noted at load and the range stays at 20, which counts as
        // unchanged settings; a later test moves the range to 21 to count as changed.
        picture().KeyColorAtLoad = 0x00FF00;
        picture().MainView.Source.ShowShadowBorderColorKey = 1;
        src_.Fill(0xFF00FF00u);
    }
    HRESULT Build() { return BuildFace(src_.buffer(), UprightPlacement(8, 6)); }
    PaddedPicture src_{8, 6};
};

TEST_F(KeyerChoiceTest, TheLoadedSettingsKeepTheKeyerOfTheirVersion) {
    const struct {
        float version;
        uint32_t algorithm;  // 0: the legacy keyer
        HRESULT result;
    } rows[] = {{5.0f, 0, S_OK}, {6.0f, 1, S_OK}, {7.5f, 1, S_OK}, {8.0f, 2, S_OK}};
    for (const auto& row : rows) {
        picture().ChromaKeyAndMask.ChromaKey_Version = row.version;
        // The spy adds up over builds, so it is cleared for each row.
        spy_.keys.clear();
        spy_.refines = 0;
        ASSERT_EQ(Build(), row.result) << row.version;
        if (row.algorithm == 0) {
            // The legacy keyer shows up as one refine call and no key call; the numbered ones show
            // the reverse.
            EXPECT_TRUE(spy_.keys.empty()) << row.version;
            EXPECT_EQ(spy_.refines, 1) << row.version;
        } else {
            ASSERT_EQ(spy_.keys.size(), 1u) << row.version;
            EXPECT_EQ(spy_.keys[0].algorithm, row.algorithm) << row.version;
            EXPECT_EQ(picture().KeyerAlgorithm, row.algorithm) << row.version;
            EXPECT_EQ(spy_.refines, 0) << row.version;
        }
        EXPECT_EQ(picture().ChromaKeyAndMask.ChromaKey_Version, row.version);
    }
}

TEST_F(KeyerChoiceTest, ChangedSettingsMoveThePictureToTheCurrentKeyerForGood) {
    MetaShape& key = picture().ChromaKeyAndMask;
    key.ChromaKey_Version = 6.0f;
    // Version 6 alone would select algorithm 1. The changed range moves the picture to version 8
    // and algorithm 2.
    key.ColorKeyRangeS = 21;
    ASSERT_EQ(Build(), S_OK);
    EXPECT_EQ(key.ChromaKey_Version, 8.0f);
    // Putting the old value back does not bring the old keyer back, because the version was
    // already rewritten by the first build.
    key.ColorKeyRangeS = 20;
    ASSERT_EQ(Build(), S_OK);
    ASSERT_EQ(spy_.keys.size(), 2u);
    EXPECT_EQ(spy_.keys[0].algorithm, 2u);
    EXPECT_EQ(spy_.keys[1].algorithm, 2u);
    EXPECT_EQ(key.ChromaKey_Version, 8.0f);
}

TEST_F(KeyerChoiceTest, OnlyThePictureAreaIsKeyed) {
    picture().ChromaKeyAndMask.ChromaKey_Version = 8.0f;
    picture().Face.BlurRadius = 3;
    ASSERT_EQ(Build(), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    ASSERT_EQ(face.StridePixels(), 8 + 6);
    ASSERT_EQ(spy_.keys.size(), 1u);
    EXPECT_EQ(spy_.keys[0].width, 8);
    EXPECT_EQ(spy_.keys[0].height, 6);
    // The keyer gets an 8 x 6 area but the pitch of the full 14-pixel row, 56 bytes, so it steps
    // over the margin on both sides.
    EXPECT_EQ(spy_.keys[0].pitch, face.StridePixels() * 4);
    for (int32_t y = 0; y < face.Rows(); ++y)
        for (int32_t x = 0; x < face.StridePixels(); ++x) {
            // With a margin of 3 the picture fills columns 3 to 10 and rows 3 to 8. Keyed pixels
            // come back with alpha 0x77, which the source does not contain, and the margin must
            // stay at zero.
            const bool picture = x >= 3 && x < 11 && y >= 3 && y < 9;
            EXPECT_EQ(LayerPixel(face, 0, x, y), picture ? 0x7700FF00u : 0u) << x << "," << y;
        }
}

}  // namespace

// Whole frames from a real source through the real layer builder and blends: a picture
// file, a PNG with alpha and a host buffer land exactly where the placement says and are
// served from the render cache afterwards; a slowly panning picture glides by fractions of
// a pixel, also across the frame's edge; and the views of a side-by-side source on a flat
// output are drawn where the plain render draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/render/CountingVelmora.h"
#include "tests/render/LayerFixtures.h"
#include "tests/render/StereoFakes.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets up the engine through its records, renders into one shared frame buffer and compares the
// pixels with values known in advance. The fixture places the picture and paints the frame blue; a
// Use... helper installs the source, Render draws over whatever the frame holds, and ExactlyAt and
// Drawn check the result. Because the frame keeps its pixels between renders, tests that draw
// twice have to repaint it or expect a different colour. The pan tests clear it and measure the
// alpha's centroid instead.
constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
// A quarter of 320 x 240 is 80 x 60; centred on (160, 120) it spans 120..200 and 90..150, with
// right and bottom exclusive. The 80 x 60 sources therefore land without scaling and can be
// compared exactly.
constexpr RECT kPicture{120, 90, 200, 150};

// centreX is a fraction of the frame's width, so a pixel position has to be divided by kW first.
MetaPosition Quarter(float centreX = 0.5f) {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    pos.CenterX = centreX;
    return pos;
}

enum class SourceKind { OpaquePictureFile, AlphaPng, HostBuffer };

struct FrameCase {
    const char* Name;
    SourceKind Kind;
    uint32_t Variant;
};

// GoogleTest prints a failing parameter with this; without it the struct would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.Name; }

// An 80 x 60 red PNG without an alpha channel.
std::vector<uint8_t> OpaqueRedPng() {
    quenlet_test::PngContent png;
    png.width = 80;
    png.height = 60;
    // PNG colour type 2 is RGB without alpha, so each row holds 80 * 3 = 240 samples.
    png.colourType = 2;
    png.rows.assign(60, std::vector<uint16_t>());
    for (auto& row : png.rows)
        for (int x = 0; x < 80; ++x) row.insert(row.end(), {255, 0, 0});
    return quenlet_test::EncodePng(png);
}

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        const MetaPosition pos = Quarter();
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    // Variant 2 sets Source, 1 sets UseSourceAlpha and 0 clears both. The record is read first so
    // that its other fields keep their values.
    void UseVariant(uint32_t variant) {
        MetaOutput out;
        engine->GetOutput(&out);
        out.Source = variant == 2;
        out.UseSourceAlpha = variant == 1;
        ASSERT_EQ(engine->SetOutput(&out), S_OK);
    }
    // The file is on disk before the record names it. FileName is a fixed array, so the terminator
    // is written by hand and the path has to fit with it.
    void UsePictureFile(const std::vector<uint8_t>& bytes, BOOL useAlpha) {
        folder.WriteFile("picture.png", bytes);
        const std::u16string path = folder.Child16("picture.png");
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 1;
        source.UseAlpha = useAlpha;
        std::copy(path.begin(), path.end(), source.FileName);
        source.FileName[path.size()] = 0;
        ASSERT_EQ(engine->SetSource(&source), S_OK);
    }
    // A host buffer of width x height pixels given by colour(x, y); a stereoscopic layout
    // holds two such views side by side in each row.
    template <typename Colour>
    void UseHostBuffer(int32_t width, int32_t height, Colour colour, BOOL fixed = 1,
                       int32_t layout = 0) {
        const int32_t row = layout == 0 ? width : 2 * width;
        // This can move the pixels to a new block, so the engine must be given the new address
        // below before the next render.
        host.assign(size_t(row) * height, 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < row; ++x) host[size_t(y) * row + x] = colour(x % width, y);
        // The width is that of one view while the pitch covers the whole row: for two views of 160
        // pixels it is 320 * 4 = 1280 bytes.
        const MetaBufferSource buffer{width, height, reinterpret_cast<BYTE*>(host.data()), row * 4,
                                      1};
        ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 3;
        // Tells the engine whether the host's pixels stay the same, which decides if a finished
        // picture may be served again.
        source.SrcFixed = fixed;
        source.S3DSourceMode = layout;
        ASSERT_EQ(engine->SetSource(&source), S_OK);
    }
    HRESULT Render(float t = 0.5f) { return engine->RenderFrame(frame.data(), t); }
    RECT Drawn() {
        RECT r;
        EXPECT_EQ(engine->GetDrawnRect(&r), S_OK);
        return r;
    }
    // Compares whole 32-bit pixels, so a wrong alpha fails as well, and reports the first mismatch
    // in row order.
    testing::AssertionResult ExactlyAt(const RECT& rect, uint32_t inside, uint32_t outside) {
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const bool in =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const uint32_t v = PixelAt(frame.data(), kPitch, x, y);
                if (v != (in ? inside : outside))
                    return testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is 0x" << std::hex << v;
            }
        return testing::AssertionSuccess();
    }

    // Declared before the engine and so destroyed after it, which keeps the picture and mask files
    // in place for the engine's whole life.
    TempFolder folder;
    EngineHandle engine;
    // Has to follow engine, from which it is initialised.
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host;
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

class AnalyticFrame : public EndToEnd, public testing::WithParamInterface<FrameCase> {};

TEST_P(AnalyticFrame, RedPictureLandsExactlyAndIsThenServedFromTheCache) {
    const FrameCase& c = GetParam();
    UseVariant(c.Variant);
    switch (c.Kind) {
        case SourceKind::OpaquePictureFile:
            UsePictureFile(OpaqueRedPng(), 0);
            break;
        case SourceKind::AlphaPng:
            UsePictureFile(quenlet_test::EncodeRgbaPng(
                               quenlet_test::FilledPicture(80, 60, quenlet_test::kRed)),
                           1);
            break;
        case SourceKind::HostBuffer:
            UseHostBuffer(80, 60, [](int32_t, int32_t) { return kRed; });
            break;
    }
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(ExactlyAt(kPicture, kRed, kBlue));
    EXPECT_TRUE(SameRect(Drawn(), kPicture));

    const std::vector<BYTE> first = frame;
    // Removes the first picture, so that the equal frame below can come only from the second
    // render.
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    // Installed after the first render because its operations other than blends fail: a second
    // render that tried to rebuild a layer would show up here. Its destructor gives the engine the
    // real module back.
    CountingVelmora counter(p);
    ASSERT_EQ(Render(), S_OK);
    // The cached picture goes over the frame in one blend.
    EXPECT_EQ(counter.blends, 1);
    EXPECT_TRUE(frame == first);
    EXPECT_TRUE(SameRect(Drawn(), kPicture));
}

// Three sources times three variants. The last argument names each test after its case, so the
// names must be unique.
INSTANTIATE_TEST_SUITE_P(SourcesAndVariants, AnalyticFrame,
                         testing::Values(FrameCase{"file_mix", SourceKind::OpaquePictureFile, 0},
                                         FrameCase{"file_source_alpha",
                                                   SourceKind::OpaquePictureFile, 1},
                                         FrameCase{"file_source", SourceKind::OpaquePictureFile, 2},
                                         FrameCase{"png_mix", SourceKind::AlphaPng, 0},
                                         FrameCase{"png_source_alpha", SourceKind::AlphaPng, 1},
                                         FrameCase{"png_source", SourceKind::AlphaPng, 2},
                                         FrameCase{"host_mix", SourceKind::HostBuffer, 0},
                                         FrameCase{"host_source_alpha", SourceKind::HostBuffer, 1},
                                         FrameCase{"host_source", SourceKind::HostBuffer, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EndToEnd, HostBufferThatMayChangeIsDrawnAfresh) {
    UseHostBuffer(
        80, 60, [](int32_t, int32_t) { return kRed; }, 0);
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(ExactlyAt(kPicture, kRed, kBlue));
    // Changes the pixels in place without telling the engine. The frame still shows the red
    // picture, so a replay from the cache would leave it red and fail.
    std::fill(host.begin(), host.end(), 0xFF00FF00u);
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(ExactlyAt(kPicture, 0xFF00FF00u, kBlue));
    EXPECT_TRUE(SameRect(Drawn(), kPicture));
}

// A raw mask file (width, height, then one byte a pixel) whose left half is 0 cuts the left
// half of the picture out, so the frame's own colour shows there.
TEST_F(EndToEnd, RawMaskWhoseLeftHalfIsZeroShowsTheBackgroundThere) {
    UseHostBuffer(80, 60, [](int32_t, int32_t) { return kRed; });
    // Width 80 and height 60 as 32-bit little-endian numbers, then 80 * 60 = 4,800 mask bytes.
    std::vector<uint8_t> file = {80, 0, 0, 0, 60, 0, 0, 0};
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) file.push_back(x < 40 ? 0 : 255);
    folder.WriteFile("mask.raw", file);
    const std::u16string path = folder.Child16("mask.raw");
    MetaShape shape;
    engine->GetShape(&shape);
    std::copy(path.begin(), path.end(), shape.MaskFile);
    shape.MaskFile[path.size()] = 0;
    ASSERT_EQ(engine->SetShape(&shape), S_OK);
    ASSERT_EQ(Render(), S_OK);
    // Checked first, so that a mask that was not read is reported as such and not as wrong pixels.
    ASSERT_EQ(p.MaskLoaded, 1u);
    // Mask columns 0..39 lie over frame columns 120..159, so red starts at 160.
    EXPECT_TRUE(ExactlyAt(RECT{160, 90, 200, 150}, kRed, kBlue));
}

class SlowPan : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        UseVariant(2);  // the frame's alpha shows what was drawn
        // A horizontal ramp, so that a column out of place shows.
        UseHostBuffer(80, 60,
                      [](int32_t x, int32_t) { return 0xFF000000u | uint32_t(3 * x) << 16; });
    }
    // Keys that put the centre at pixel `from` at t 0 and at `to` at t 1.
    void Pan(float from, float to) {
        // Drops earlier keys, which would otherwise bend the straight path between the two put
        // here.
        EmptyTrack(p.MotionKeys);
        PutKey(p.MotionKeys, 0.0f, Quarter(from / kW));
        PutKey(p.MotionKeys, 1.0f, Quarter(to / kW));
    }
    Centroid Frame(float t) {
        // The centroid is weighted by alpha, so anything left from the previous frame would pull
        // it back.
        std::fill(frame.begin(), frame.end(), 0);
        EXPECT_EQ(Render(t), S_OK);
        return AlphaCentroid(frame.data(), kW, kH, kPitch);
    }
};

// The centre moves 9 pixels in 30 steps. Placement on whole pixels would give steps of 0 or 1
// instead of 0.3, and comparing neighbouring frames keeps such jumps from averaging out.
TEST_F(SlowPan, CentroidAdvancesByEveryFraction) {
    Pan(100.0f, 100.0f + 0.3f * 30);
    double before = Frame(0.0f).X;
    for (int i = 1; i <= 30; ++i) {
        const double now = Frame(float(i) / 30).X;
        EXPECT_NEAR(now - before, 0.3, 0.03) << "frame " << i;
        before = now;
    }
}

TEST_F(SlowPan, PictureCrossingTheLeftEdgeKeepsItsFraction) {
    // Left edge at -10.3 (cut) and at 9.7 (whole), 20 pixels apart.
    Pan(40.0f - 10.3f, 40.0f + 9.7f);
    Frame(0.0f);
    // A copy, because the next call draws into the same buffer.
    const std::vector<BYTE> cut = frame;
    Frame(1.0f);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x + 20 < kW; ++x)
            for (int b = 0; b < 4; ++b) {
                const int a = cut[size_t(y) * kPitch + x * 4 + b];
                // Both positions have the same fraction, -11 + 0.7 and 9 + 0.7, so column x of the
                // cut picture must match column x + 20 of the whole one. A cut that rounded the
                // left edge to the frame would shift the ramp.
                const int whole = frame[size_t(y) * kPitch + (x + 20) * 4 + b];
                ASSERT_LE(std::abs(a - whole), 1) << "(" << x << ", " << y << ") byte " << b;
            }
}

TEST_F(EndToEnd, ViewsOfASideBySideSourceOnAFlatOutputAreNotShifted) {
    FixedDisparityDorvix dorvix(p, 2.0f);
    ASSERT_TRUE(dorvix.loaded());
    // With depth enabled and a disparity of 2 on offer, a render that moved the views apart would
    // miss the exact rectangle.
    p.MainView.Position.EnableS3Ddepth = 1;
    for (int32_t layout : {1, 3}) {
        // Each view is 160 x 60, twice as wide as its place in the frame; a single colour keeps
        // the narrowing from changing pixel values.
        UseHostBuffer(
            160, 60, [](int32_t, int32_t) { return kRed; }, 1, layout);
        // The first layout's red picture lies in the same place and would hide a second render
        // that drew nothing.
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        ASSERT_EQ(Render(), S_OK) << layout;
        EXPECT_TRUE(ExactlyAt(kPicture, kRed, kBlue)) << layout;
        EXPECT_TRUE(SameRect(Drawn(), kPicture)) << layout;
    }
}

}  // namespace

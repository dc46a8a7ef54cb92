// Picture files through the engine's own decoder module, from file to working picture:
// known colours come out at known places, stereoscopic JPS files give the view the output
// asks for, and damaged files fail without leaving a picture behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/source/PaddedPicture.h"
#include "tests/engine/source/SourceEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using quenlet_test::Rgba;
using Bytes = std::vector<uint8_t>;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// Expected back exactly, with blue at 255 and alpha at 128, so the colours must not be multiplied
// by alpha on the way; that would turn the blue into 128.
constexpr Rgba kHalfBlue{0, 0, 255, 128};

::testing::AssertionResult Near(uint32_t bgra, Rgba expected, int tolerance) {
    // Reorders the packed pixel into the R, G, B, A order of Rgba. For 0xFF0000FF this gives red
    // 0, green 0, blue 255, alpha 255, which is kBlue.
    const int actual[4] = {static_cast<int>(bgra >> 16 & 0xFF), static_cast<int>(bgra >> 8 & 0xFF),
                           static_cast<int>(bgra & 0xFF), static_cast<int>(bgra >> 24)};
    const int wanted[4] = {expected.r, expected.g, expected.b, expected.a};
    // The tolerance applies to each channel by itself, alpha included.
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - wanted[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel 0x" << std::hex << bgra << " (B, G, R, A from the low byte)";
    return ::testing::AssertionSuccess();
}

// A picture file decoded at its own size: 64 x 48 fills 0.2 of the 320 x 240 frame.
class RealPictureFiles : public ::testing::Test {
protected:
    RealPictureFiles() {
        SetOutputSize(engine.get(), 320, 240, 4, 3, 0);
        SetPositionSize(engine.get(), 0.2f, 0.2f);
    }
    std::u16string Write(const std::string& name, const Bytes& bytes) {
        folder.WriteFile(name, bytes);
        return folder.Child16(name);
    }
    // Sets the file as the picture source, decodes it as a render does and prepares it.
    HRESULT DecodeAndPrepare(const std::u16string& path) {
        // Starts from the engine's current record, so the fields not set here keep their values.
        MetaSource source{};
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns an HRESULT.
        EXPECT_EQ(engine->GetSource(&source), S_OK);
        source.Type = 1;
        source.UseAlpha = 1;
        source.ImageStereoMode = stereoMode;
        std::copy(path.begin(), path.end(), source.FileName);
        // std::copy brings no terminator, so it is added here; the path must be shorter than the
        // field.
        source.FileName[path.size()] = 0;
        EXPECT_EQ(engine->SetSource(&source), S_OK);
        // Decodes by the name the engine stored, not by the argument, so SetSource has to come
        // first.
        const HRESULT hr =
            p->DecodeSourceIntoBuffer(p->MainView.Source.FileName, &p->DecodedSource, 0);
        // A failed decode is returned without preparing, which leaves it to the caller to check
        // what PrepareSource does after such a failure.
        return FAILED(hr) ? hr : engine->PrepareSource();
    }
    // Takes picture coordinates and steps over the one-pixel border, so Inner(0, 0) reads padded
    // (1, 1).
    uint32_t Inner(int32_t x, int32_t y) const {
        return PaddedAt(p->MainView.SourceBuffer, x + 1, y + 1);
    }

    TempFolder folder;
    EngineHandle engine;
    // Initialised from the engine, so it must be declared after it. The folder is declared before
    // both and is therefore removed after the engine is gone.
    CPicture* p = engine.picture();
    // Copied into ImageStereoMode by DecodeAndPrepare, so a test has to set it before that call.
    int32_t stereoMode = 0;
};

// Shared by the two suites below. The damaged files leave the colours and the tolerance empty, as
// no pixel is compared there.
struct FileCase {
    const char* name;
    const char* file;
    // Called inside the test, so a file is encoded when its case runs and not when the table is
    // registered.
    Bytes (*make)();
    Rgba left, right;
    int tolerance;
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

quenlet_test::RgbaPicture RedBlue(Rgba right = kBlue) {
    return quenlet_test::LeftRightPicture(64, 48, kRed, right);
}

// Raw samples of a left-red, right-blue picture in the given PNG form.
Bytes RedBluePng(int colourType, int bitDepth) {
    quenlet_test::PngContent png;
    png.width = 64;
    png.height = 48;
    png.colourType = colourType;
    png.bitDepth = bitDepth;
    // Index 0 is red and 1 is blue, matching the samples pushed for colour type 3; the other forms
    // carry their colours in the rows.
    png.palette = {kRed, kBlue};
    // The full value has to follow the depth: 65535 in 16 bits comes out as 255 in 8, which the
    // zero tolerance of that case demands.
    const uint16_t full = bitDepth == 16 ? 65535 : 255;
    for (int32_t y = 0; y < 48; ++y) {
        std::vector<uint16_t> row;
        for (int32_t x = 0; x < 64; ++x) {
            // A palette row has one sample per pixel, 64 in all, and a colour row three, 192 in
            // all.
            const bool right = x >= 32;
            if (colourType == 3)
                row.push_back(right ? 1 : 0);
            else
                row.insert(row.end(), {right ? uint16_t{0} : full, 0, right ? full : uint16_t{0}});
        }
        png.rows.push_back(row);
    }
    return quenlet_test::EncodePng(png);
}

class RealPictureFormats : public RealPictureFiles,
                           public ::testing::WithParamInterface<FileCase> {};

TEST_P(RealPictureFormats, KnownColoursArriveAtKnownPlaces) {
    const FileCase& c = GetParam();
    ASSERT_EQ(DecodeAndPrepare(Write(c.file, c.make())), S_OK);
    EXPECT_EQ(p->DecodedWidth, 64);
    EXPECT_EQ(p->DecodedHeight, 48);
    ASSERT_EQ(p->MainView.SourceBuffer.Width, 64);
    ASSERT_EQ(p->MainView.SourceBuffer.Height, 48);
    // Away from the colour edge at x = 32, where JPEG blurs.
    for (int32_t y : {0, 23, 47}) {
        // Columns 2 and 61 mirror each other, each 29 columns away from the nearest pixel on its
        // own side of the colour edge.
        EXPECT_TRUE(Near(Inner(2, y), c.left, c.tolerance)) << "left, row " << y;
        EXPECT_TRUE(Near(Inner(61, y), c.right, c.tolerance)) << "right, row " << y;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, RealPictureFormats,
    ::testing::Values(
        FileCase{"png_with_alpha", "a.png", [] { return quenlet_test::EncodeRgbaPng(RedBlue(kHalfBlue)); }, kRed,
                 kHalfBlue, 0},
        FileCase{"png_without_alpha", "b.png", [] { return RedBluePng(2, 8); }, kRed, kBlue, 0},
        FileCase{"png_palette", "c.png", [] { return RedBluePng(3, 8); }, kRed, kBlue, 0},
        FileCase{"png_16_bit", "d.png", [] { return RedBluePng(2, 16); }, kRed, kBlue, 0},
        FileCase{"jpeg_baseline", "e.jpg",
                 [] { return quenlet_test::EncodeJpeg(RedBlue(), quenlet_test::JpegKind::Baseline); }, kRed, kBlue, 8},
        FileCase{"jpeg_progressive", "f.jpeg",
                 [] { return quenlet_test::EncodeJpeg(RedBlue(), quenlet_test::JpegKind::Progressive); }, kRed, kBlue,
                 8}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A JPS pair of 64 x 48 views, left view red in the left half, right view blue.
Bytes JpsPair() {
    return quenlet_test::EncodeJpeg(quenlet_test::LeftRightPicture(128, 48, kRed, kBlue),
                                    quenlet_test::JpegKind::Baseline);
}

TEST_F(RealPictureFiles, ASideBySideJpsKeepsBothViewsForASideBySideOutput) {
    stereoMode = 1;
    p->Output.StereoOutputMode = 3;
    ASSERT_EQ(DecodeAndPrepare(Write("pair.jps", JpsPair())), S_OK);
    // The decode itself sets the mode to side by side, as both views were kept. DecodedWidth then
    // counts the pair, 128, and ViewWidth one view, 64.
    EXPECT_EQ(p->MainView.Source.S3DSourceMode, 3);
    EXPECT_EQ(p->DecodedWidth, 128);
    EXPECT_EQ(p->DecodedSource.ViewWidth, 64);
    EXPECT_EQ(p->DecodedSource.BufferWidth, 128);
    EXPECT_TRUE(Near(Inner(10, 20), kRed, 8));
    // The second view is already in the decoded buffer, so asking for half 2 only imports again
    // and needs no new decode.
    ASSERT_EQ(p->ImportDecodedSource(&p->DecodedSource, 1, 2), S_OK);
    EXPECT_TRUE(Near(Inner(10, 20), kBlue, 8));
}

TEST_F(RealPictureFiles, ASideBySideJpsGivesTheRightViewAloneToTheRightEye) {
    stereoMode = 1;
    p->Output.StereoOutputMode = 2;
    ASSERT_EQ(DecodeAndPrepare(Write("pair.jps", JpsPair())), S_OK);
    // With one view left the source counts as flat, so no later step halves its 64 columns again.
    EXPECT_EQ(p->MainView.Source.S3DSourceMode, 0);
    EXPECT_EQ(p->DecodedWidth, 64);
    // Columns 10 and 2 lie in the left half, where a pair squeezed into 64 columns would be red.
    // Blue in both shows that the right view alone fills the picture.
    EXPECT_TRUE(Near(Inner(10, 20), kBlue, 8));
    EXPECT_TRUE(Near(Inner(2, 2), kBlue, 8));
}

TEST_F(RealPictureFiles, TheFileSizeIsReadWithoutDecoding) {
    SIZE size{};
    // The temporary path lives until the end of the full expression, so its c_str stays valid
    // during the call. The answer is the width of the stored pair, 128, not of one view.
    ASSERT_EQ(engine->GetPictureFileSize(Write("pair.jps", JpsPair()).c_str(), &size), S_OK);
    EXPECT_EQ(size.cx, 128);
    EXPECT_EQ(size.cy, 48);
}

class DamagedPictureFiles : public RealPictureFiles,
                            public ::testing::WithParamInterface<FileCase> {};

TEST_P(DamagedPictureFiles, FailWithoutLeavingAPicture) {
    const FileCase& c = GetParam();
    // Any failure code will do, since the files break at different stages.
    EXPECT_TRUE(FAILED(DecodeAndPrepare(Write(c.file, c.make()))));
    EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
    EXPECT_EQ(p->SourceDecoded, 0u);
    EXPECT_EQ(engine->PrepareSource(), E_FAIL);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
}

// Keeps the first 60 percent, so 1000 bytes become 600. The header at the front survives and the
// loss falls on the data behind it.
Bytes Truncated(Bytes file) {
    file.resize(file.size() * 6 / 10);
    return file;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPictureFiles,
    ::testing::Values(
        FileCase{"truncated_png", "t.png", [] { return Truncated(quenlet_test::EncodeRgbaPng(RedBlue())); }, {}, {}, 0},
        FileCase{"truncated_jpeg", "t.jpg",
                 [] { return Truncated(quenlet_test::EncodeJpeg(RedBlue(), quenlet_test::JpegKind::Progressive)); },
                 {}, {}, 0},
        FileCase{"not_a_picture", "n.png", [] { return Bytes(300, 0x5A); }, {}, {}, 0},
        FileCase{"empty_file", "e.jpg", [] { return Bytes{}; }, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

// The source parts of the memory estimate against sizes worked out by hand: a host buffer
// capped by the output quality, a picture file's decoded picture and working copy, the
// reveal picture of a source without a size, and an image sequence's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/estimate/MemoryEstimate.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/engine/source/RecordingDecoder.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

using estimate_test::Megabytes;
using estimate_test::PaddedBytes;

constexpr int64_t kPage = 4096;
constexpr int64_t Pages(int64_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

TEST(SourceEstimate, HostBufferIsCountedAtItsImportSize) {
    struct Case {
        const char* name;
        int32_t bufferW, bufferH, outputW, outputH, quality;
        int32_t importW, importH;
    };
    const Case cases[] = {
        {"reduced to the output at quality 3", 3840, 2160, 1280, 720, 3, 1280, 720},
        {"reduced to twice the output at quality 2", 3840, 2160, 1280, 720, 2, 2560, 1440},
        {"wider but not taller than the output: kept", 1920, 600, 1280, 720, 3, 1920, 600},
        {"above both limits, cut to the output's height", 1920, 1080, 1280, 720, 3, 1280, 720},
        {"no limit at quality 0", 3840, 2160, 1280, 720, 0, 3840, 2160},
    };
    for (const Case& c : cases) {
        EngineHandle engine;
        std::vector<uint32_t> pixels(size_t(c.bufferW) * c.bufferH, 0xFF102030u);
        UseHostPicture(engine.get(), &pixels, c.bufferW, c.bufferH);
        estimate_test::SetSquareOutput(engine.get(), c.outputW, c.outputH, c.quality);
        const SourceEstimate s = EstimateSourceBuffers(*engine.picture());
        EXPECT_EQ(s.bytes, PaddedBytes(c.importW, c.importH)) << c.name;
        EXPECT_EQ(s.width, c.importW) << c.name;
        EXPECT_EQ(s.height, c.importH) << c.name;
    }
}

TEST(SourceEstimate, SourceWithoutSizeCountsOnlyItsRevealPicture) {
    struct Case {
        int32_t type, subtype;
        int64_t bytes;
    };
    // A reveal picture of no pixels keeps its ring: 8 bytes a row, two rows, and alignment.
    for (const Case c : {Case{1, 0, 0}, Case{1, 1, 48}, Case{2, 1, 48}, Case{2, 0, 0}}) {
        EngineHandle engine;
        engine.picture()->MainView.Source.Type = c.type;
        engine.picture()->MainView.Source.FileName[0] = 0;
        engine.picture()->MainView.Source.Subtype = c.subtype;
        EXPECT_EQ(EstimateSourceBuffers(*engine.picture()).bytes, c.bytes)
            << "type " << c.type << " subtype " << c.subtype;
    }
}

// A colour source paints its own size, 320 x 240 unless set: one working picture, and the
// reveal picture beside it of the same size.
TEST(SourceEstimate, ColourSourceIsCountedAtItsSize) {
    for (const int32_t subtype : {0, 1}) {
        EngineHandle engine;
        engine.picture()->MainView.Source.Type = 0;
        engine.picture()->MainView.Source.Subtype = subtype;
        const SourceEstimate s = EstimateSourceBuffers(*engine.picture());
        EXPECT_EQ(s.bytes, (1 + subtype) * PaddedBytes(320, 240)) << subtype;
        EXPECT_EQ(s.width, 320);
        EXPECT_EQ(s.height, 240);
    }
}

class FileSourceEstimate : public testing::Test {
protected:
    void SetUp() override {
        folder.WriteFile("picture.png", quenlet_test::EncodeRgbaPng(quenlet_test::FilledPicture(
                                            80, 60, quenlet_test::kRed)));
        path = folder.Child16("picture.png");
        estimate_test::SetSquareOutput(engine.get(), 80, 60);
        SetPositionSize(engine.get(), 1.0f, 1.0f);
    }
    TempFolder folder;
    std::u16string path;
    EngineHandle engine;
    CPicture& p = *engine.picture();
};

TEST_F(FileSourceEstimate, PictureFileCountsItsDecodedPictureAndWorkingCopy) {
    MetaSource source;
    engine->GetSource(&source);
    source.Type = 1;
    path.copy(source.FileName, path.size());
    source.FileName[path.size()] = 0;
    ASSERT_EQ(engine->SetSource(&source), S_OK);
    // Placed over the whole 80 x 60 frame, it decodes at its own size.
    const SourceEstimate s = EstimateSourceBuffers(p);
    EXPECT_EQ(s.bytes, Pages(80 * 4 * 60 + 32) + PaddedBytes(80, 60));
    EXPECT_EQ(s.width, 80);
    EXPECT_EQ(s.height, 60);
    EXPECT_EQ(EstimateSequenceFrames(p), 0);
    EXPECT_EQ(engine->GetMemoryUsage(nullptr, 6), 0.0f);
}

TEST_F(FileSourceEstimate, SequenceCountsEveryFrameAndOneWorkingCopy) {
    p.MainView.Source.Type = 4;
    p.SelectedFiles.assign(3, path);
    const SourceEstimate s = EstimateSourceBuffers(p);
    EXPECT_EQ(s.bytes, PaddedBytes(80, 60));
    EXPECT_EQ(EstimateSequenceFrames(p), 3 * Pages(80 * 4 * 60 + 32));
    EXPECT_EQ(engine->GetMemoryUsage(nullptr, 6), Megabytes(3 * Pages(80 * 4 * 60 + 32)));
}

TEST_F(FileSourceEstimate, FileThatCannotBeOpenedCountsNothing) {
    p.MainView.Source.Type = 1;
    const std::u16string missing = folder.Child16("missing.png");
    missing.copy(p.MainView.Source.FileName, missing.size());
    p.MainView.Source.FileName[missing.size()] = 0;
    EXPECT_EQ(EstimateSourceBuffers(p).bytes, 0);
    p.MainView.Source.Type = 4;
    p.SelectedFiles.assign(2, missing);
    EXPECT_EQ(EstimateSequenceFrames(p), 0);
    p.SelectedFiles.clear();
    EXPECT_EQ(EstimateSequenceFrames(p), 0);
}

// The decoded picture the estimate counts is the block a decode of the same file commits,
// for a plain picture reduced to its placement and for both views of a stereoscopic one; the
// estimate opens the file, closes it again and decodes nothing.
TEST(SourceEstimateLockStep, DecodedPictureIsTheBlockTheDecodeCommits) {
    struct Case {
        const char* name;
        const char16_t* file;
        int32_t width, height, aspectX, aspectY, quality, stereoOutput, imageStereo;
        float size;
    };
    const Case cases[] = {
        {"reduced to its placement", u"big.png", 4000, 3000, 4, 3, 3, 0, 0, 3.0f},
        {"both views of a stereoscopic file", u"pair.jps", 1920, 540, 4, 3, 0, 3, 2, 1.0f},
    };
    for (const Case& c : cases) {
        RecordedEngine e;
        e.decoder.Width = c.width;
        e.decoder.Height = c.height;
        SetOutputSize(e.engine.get(), 320, 240, c.aspectX, c.aspectY, c.quality);
        SetPositionSize(e.engine.get(), c.size, c.size);
        e.p->Output.StereoOutputMode = c.stereoOutput;
        MetaSource& source = e.p->MainView.Source;
        source.ImageStereoMode = c.imageStereo;
        std::u16string(c.file).copy(source.FileName, MAX_PATH_UNITS);
        const int32_t modeBefore = source.S3DSourceMode;

        const SourceEstimate s = EstimateSourceBuffers(*e.p);
        ASSERT_FALSE(e.decoder.Calls.empty()) << c.name;
        EXPECT_EQ(e.decoder.Calls.back(), "close") << c.name;
        EXPECT_EQ(std::count(e.decoder.Calls.begin(), e.decoder.Calls.end(), "decode"), 0)
            << c.name;
        EXPECT_EQ(source.S3DSourceMode, modeBefore) << c.name;

        ASSERT_EQ(e.p->DecodeSourceIntoBuffer(source.FileName, &e.p->DecodedSource, 0), S_OK)
            << c.name;
        const FrameBuffer& decoded = e.p->DecodedSource;
        EXPECT_EQ(s.width, decoded.ViewWidth) << c.name;
        EXPECT_EQ(s.height, decoded.ViewHeight) << c.name;
        EXPECT_EQ(s.bytes, decoded.Allocated + PaddedBytes(decoded.ViewWidth, decoded.ViewHeight))
            << c.name;
    }
}

}  // namespace

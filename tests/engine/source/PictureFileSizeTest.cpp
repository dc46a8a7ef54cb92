// The size of a picture file, asked of the decoder without decoding: the path is opened as
// given, with only the decode option, and the file is closed again on every way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/source/RecordingDecoder.h"
#include "tests/support/EngineHandle.h"

namespace {

class PictureFileSize : public ::testing::Test, protected RecordedEngine {};

TEST_F(PictureFileSize, ReportsTheDecodersSizeAndClosesTheFile) {
    decoder.Width = 4000;
    decoder.Height = 3000;
    ASSERT_EQ(engine->SetDecodeOption(5), S_OK);
    EXPECT_EQ(engine->GetDecodeOption(), 5u);
    ASSERT_EQ(engine->SetReferencePath(u"/somewhere/else/"), S_OK);
    SIZE size{};
    ASSERT_EQ(engine->GetPictureFileSize(u"relative/pic.jps", &size), S_OK);
    EXPECT_EQ(size.cx, 4000);
    EXPECT_EQ(size.cy, 3000);
    // No stereoscopic options and no reference-folder search.
    EXPECT_EQ(decoder.OpenedPath, u"relative/pic.jps");
    EXPECT_EQ(decoder.Calls,
              (std::vector<std::string>{"option 2=5", "open", "width", "height", "close"}));
}

TEST_F(PictureFileSize, AFileThatDoesNotOpenIsClosedAndFails) {
    decoder.OpenResult = E_FAIL;
    SIZE size{-1, -1};
    EXPECT_EQ(engine->GetPictureFileSize(u"pic.png", &size), E_FAIL);
    EXPECT_EQ(decoder.Calls.back(), "close");
    EXPECT_EQ(size.cx, -1);
}

TEST_F(PictureFileSize, AnUnusableReportedSizeFails) {
    decoder.Width = 100000;
    decoder.Height = 100000;
    SIZE size{-1, -1};
    EXPECT_EQ(engine->GetPictureFileSize(u"pic.png", &size), E_FAIL);
    EXPECT_EQ(decoder.Calls.back(), "close");
    EXPECT_EQ(size.cx, -1);
}

TEST_F(PictureFileSize, BadArgumentsNeverReachTheDecoder) {
    SIZE size{};
    const std::u16string overlong(MAX_PATH_UNITS, u'p');
    EXPECT_EQ(engine->GetPictureFileSize(nullptr, &size), E_INVALIDARG);
    EXPECT_EQ(engine->GetPictureFileSize(u"", &size), E_INVALIDARG);
    EXPECT_EQ(engine->GetPictureFileSize(overlong.c_str(), &size), E_INVALIDARG);
    EXPECT_EQ(engine->GetPictureFileSize(u"pic.png", nullptr), E_POINTER);
    EXPECT_TRUE(decoder.Calls.empty());
    p->Decoder = nullptr;
    EXPECT_EQ(engine->GetPictureFileSize(u"pic.png", &size), E_POINTER);
}

}  // namespace

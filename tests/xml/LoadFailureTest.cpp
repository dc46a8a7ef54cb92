// Loads that refuse their document or argument change nothing: not a record, a key, the
// reference path or the full-frame state. A document is usable once it parses, has the root
// CPicture (for the whole-document loads) and a PictureList, and keeps its keyframe lists
// within the key limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "HostNode.h"
#include "LoadSupport.h"
#include "support/TempFolder.h"

namespace {

// Holds an engine with some state and a snapshot of it. A test runs its refused loads on this one
// engine and compares with the snapshot after them.
class RefusedLoad : public ::testing::Test {
protected:
    // Starts from a state with keys and a reference path, because an engine at its defaults would
    // look the same after a load that reset it.
    void SetUp() override {
        KeySomeState(engine.get());
        ASSERT_EQ(S_OK, engine->SetReferencePath(u"/kept/"));
        before_ = SavedState(engine.get());
    }
    void ExpectUnchanged() {
        EXPECT_EQ(before_, SavedState(engine.get()));
        // The reference path is compared on its own, beside the saved state.
        EXPECT_EQ(std::u16string(engine.picture()->ReferencePath), u"/kept/");
    }

    EngineHandle engine;

private:
    std::pair<std::string, int32_t> before_;
};

struct RefusedText {
    const char* Name;
    std::string Text;
};

// Half of a valid document: the cut drops at least the closing tag of the root, so the text cannot
// parse.
std::string TruncatedDocument() {
    const std::string whole = CurrentPicture("<FaceList><MetaFace Alpha=\"7\"/></FaceList>");
    return whole.substr(0, whole.size() / 2);
}

TEST_F(RefusedLoad, UnusableTextsGiveFailAndChangeNothing) {
    // 5001 position keys here and 5000 size keys in the last row make 10001. Neither list reaches
    // that number alone, so the row is refused only if the keys of the tracks are counted
    // together.
    const std::string keys2 = KeyElements("MetaMotionPos", 5001, "CenterX=\"0.5\"");
    const RefusedText rows[] = {
        {"empty text", ""},
        {"not XML", "state of the picture"},
        {"two roots", "<CPicture><PictureList/></CPicture><CPicture><PictureList/></CPicture>"},
        {"document type", "<!DOCTYPE CPicture><CPicture><PictureList/></CPicture>"},
        {"other root", "<Picture><PictureList><MetaPicture/></PictureList></Picture>"},
        {"truncated", TruncatedDocument()},
        {"state without picture list",
         "<CPicture Version=\"10.000000\"><State FullState=\"2\"/></CPicture>"},
        {"10001 whole-motion keys",
         CurrentPicture("<MotionList>" + KeyElements("MetaMotion", 10001, "CenterX=\"0.5\"") +
                        "</MotionList>")},
        {"10001 track keys over two tracks",
         CurrentPicture(
             "<MotionList/><MotionPosList>" + keys2 + "</MotionPosList><MotionSizeList>" +
             KeyElements("MetaMotionSize", 5000, "Width=\"0.5\"") + "</MotionSizeList>")},
    };
    // The rows share one engine that is not restored in between, so each refusal must leave the
    // state whole for the next row.
    for (const RefusedText& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(E_FAIL, LoadText(engine.get(), row.Text));
        ExpectUnchanged();
    }
}

TEST_F(RefusedLoad, RefusedArgumentsChangeNothing) {
    // A null text, a null path and an empty path give E_INVALIDARG, but a null node gives
    // E_POINTER.
    EXPECT_EQ(E_INVALIDARG, engine->LoadXml(nullptr));
    EXPECT_EQ(E_INVALIDARG, engine->LoadXmlFile(nullptr));
    EXPECT_EQ(E_INVALIDARG, engine->LoadXmlFile(u""));
    EXPECT_EQ(E_POINTER, engine->ImportXmlNode(nullptr));
    ExpectUnchanged();
}

TEST_F(RefusedLoad, FilesThatAreNoDocumentFailQuicklyAndChangeNothing) {
    TempFolder folder;
    ASSERT_EQ(0, mkfifo(folder.Child("pipe").c_str(), 0600));
    // A file that does not exist, the folder itself and a FIFO: three names that lead to no
    // regular file.
    for (const char* name : {"missing.xml", ".", "pipe"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(E_FAIL, engine->LoadXmlFile(folder.Child16(name).c_str()));
        // A FIFO without a writer would block an open for reading forever.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        ExpectUnchanged();
    }
}

TEST_F(RefusedLoad, AHostNodeWithoutPictureListChangesNothing) {
    // This load does not ask for a root named CPicture, so an empty Host element is refused for
    // its missing PictureList alone.
    HostNode host;
    EXPECT_EQ(E_FAIL, engine->ImportXmlNode(host.get()));
    ExpectUnchanged();
}

// The counterpart of the refusals: an empty PictureList makes the document usable, so the load
// succeeds and clears the keys. With no MetaPicture to read, records such as the face keep their
// values.
TEST(UsableDocument, APictureListWithoutPictureClearsTheKeysAndKeepsTheRecords) {
    EngineHandle engine;
    KeySomeState(engine.get());
    MetaFace before{};
    ASSERT_EQ(S_OK, engine->GetFace(&before));
    EXPECT_EQ(S_OK,
              LoadText(engine.get(), "<CPicture Version=\"10.000000\"><PictureList/></CPicture>"));
    EXPECT_EQ(0u, engine->GetSourceRegionKeyframeCount());
    // Flag 0 is the whole-motion map, and the seven single bits are the effect tracks.
    for (const uint32_t flag : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u})
        EXPECT_EQ(0u, engine->GetMotionKeyframeCount(flag)) << flag;
    MetaFace after{};
    ASSERT_EQ(S_OK, engine->GetFace(&after));
    EXPECT_EQ(before.Alpha, after.Alpha);
}

}  // namespace

// A series handed over by the host: the names are kept in the host's order, without their
// folders; a null list or entry, or an entry naming no file, changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WideString.h"
#include "tests/engine/sequence/SequenceEngine.h"

namespace {

using Names = std::vector<std::u16string>;

// Each test gets a fresh engine, hands it lists through the host's call and reads the result from
// the picture's own fields. p is initialised from engine, so engine must stay declared first.
class ImageList : public ::testing::Test {
protected:
    EngineHandle engine;
    CPicture* p = engine.picture();
};

TEST_F(ImageList, KeepsTheNamesInTheGivenOrder) {
    const uint64_t generation = p->SequenceListGeneration;
    ASSERT_EQ(SetImageList(engine.get(), {u"C:\\a\\x.png", u"/b/c/y.png", u"w.png"}), S_OK);
    EXPECT_EQ(p->SequenceFiles, (Names{u"x.png", u"y.png", u"w.png"}));
    EXPECT_EQ(p->SelectedFiles, (Names{u"x.png", u"y.png", u"w.png"}));
    // Only the lists drop the folders: the path record keeps the first entry whole.
    EXPECT_EQ(platform::WideView(p->AnimationPath, MAX_PATH_UNITS), u"C:\\a\\x.png");
    EXPECT_EQ(p->SequenceListGeneration, generation + 1);
    // No test here sets a duration, so 15000 ms is what a new engine starts with; three files get
    // 5000 ms each.
    EXPECT_FLOAT_EQ(p->MsPerFrame, 15000.0f / 3.0f);
}

TEST_F(ImageList, RefusedListsChangeNothing) {
    ASSERT_EQ(SetImageList(engine.get(), {u"a.png"}), S_OK);
    const uint64_t generation = p->SequenceListGeneration;
    const WCHAR* withNull[] = {u"b.png", nullptr};
    // A good name comes first in each bad list, so storing entries before all are checked would
    // show up below.
    const WCHAR* namingNoFile[] = {u"b.png", u"/b/"};
    // MAX_PATH_UNITS characters leave no room for a terminator.
    const std::u16string tooLong(MAX_PATH_UNITS, u'x');
    const WCHAR* withTooLong[] = {u"b.png", tooLong.c_str()};
    EXPECT_EQ(engine->SetAnimationImageList(1, nullptr), E_POINTER);
    EXPECT_EQ(engine->SetAnimationImageList(2, withNull), E_POINTER);
    EXPECT_EQ(engine->SetAnimationImageList(2, namingNoFile), E_INVALIDARG);
    EXPECT_EQ(engine->SetAnimationImageList(2, withTooLong), E_INVALIDARG);
    // A count of zero succeeds, yet it keeps the old list rather than emptying it.
    EXPECT_EQ(engine->SetAnimationImageList(0, withNull), S_OK);
    EXPECT_EQ(p->SequenceFiles, (Names{u"a.png"}));
    EXPECT_EQ(platform::WideView(p->AnimationPath, MAX_PATH_UNITS), u"a.png");
    EXPECT_EQ(p->SequenceListGeneration, generation);
}

}  // namespace

// The reference folder: where source names are looked for, and (outside state loading) the
// image sequence's folder, whose file lists a new folder makes stale.
#include <gtest/gtest.h>

#include <string>

#include "platform/WideString.h"
#include "tests/support/EngineHandle.h"

namespace {

// Reads no further than the field's length and copies the text, so the result does not change with
// the field.
std::u16string Field(const WCHAR* field) {
    return std::u16string(platform::WideView(field, MAX_PATH_UNITS));
}

class ReferencePath : public ::testing::Test {
protected:
    // Both lists start filled, so a test can tell kept lists from emptied ones.
    ReferencePath() {
        p->SequenceFiles = {u"a.png", u"b.png"};
        p->SelectedFiles = {u"a.png"};
    }
    EngineHandle engine;
    CPicture* p = engine.picture();
};

TEST_F(ReferencePath, TheSameFolderAgainKeepsTheSequenceLists) {
    ASSERT_EQ(engine->SetReferencePath(u"/projects/one"), S_OK);
    // The first call changed the folder and emptied the lists, so they are filled again before the
    // repeated call is tried.
    p->SequenceFiles = {u"a.png", u"b.png"};
    p->SelectedFiles = {u"a.png"};
    ASSERT_EQ(engine->SetReferencePath(u"/projects/one"), S_OK);
    EXPECT_EQ(p->SequenceFiles.size(), 2u);
    EXPECT_EQ(p->SelectedFiles.size(), 1u);
}

TEST_F(ReferencePath, ANewFolderEmptiesTheSequenceLists) {
    ASSERT_EQ(engine->SetReferencePath(u"/projects/two"), S_OK);
    EXPECT_TRUE(p->SequenceFiles.empty());
    EXPECT_TRUE(p->SelectedFiles.empty());
    EXPECT_EQ(Field(p->ReferencePath), u"/projects/two");
    EXPECT_EQ(Field(p->SequenceReferencePath), u"/projects/two");
}

TEST_F(ReferencePath, WhileAStateLoadsOnlyTheReferencePathChanges) {
    // With the sync off the sequence folder does not follow: it stays empty, and both files set up
    // by the fixture remain listed.
    p->ReferencePathSync = 0;
    ASSERT_EQ(engine->SetReferencePath(u"/projects/three"), S_OK);
    EXPECT_EQ(Field(p->ReferencePath), u"/projects/three");
    EXPECT_EQ(Field(p->SequenceReferencePath), u"");
    EXPECT_EQ(p->SequenceFiles.size(), 2u);
}

TEST_F(ReferencePath, NullAndOverlongPathsAreRefusedAndChangeNothing) {
    ASSERT_EQ(engine->SetReferencePath(u"/projects/one"), S_OK);
    // One entry, set after the accepted call had emptied the list, so a refused path that still
    // cleared it would show.
    p->SequenceFiles = {u"a.png"};
    // MAX_PATH_UNITS characters leave no room for the terminator, so this is the shortest path
    // that is too long.
    const std::u16string overlong(MAX_PATH_UNITS, u'x');
    EXPECT_EQ(engine->SetReferencePath(nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetReferencePath(overlong.c_str()), E_INVALIDARG);
    EXPECT_EQ(Field(p->ReferencePath), u"/projects/one");
    EXPECT_EQ(Field(p->SequenceReferencePath), u"/projects/one");
    EXPECT_EQ(p->SequenceFiles.size(), 1u);
}

TEST_F(ReferencePath, TheLongestFittingPathIsKeptWhole) {
    // One unit less than the field holds, so the text and its terminator fill it exactly.
    const std::u16string longest(MAX_PATH_UNITS - 1, u'y');
    ASSERT_EQ(engine->SetReferencePath(longest.c_str()), S_OK);
    EXPECT_EQ(Field(p->ReferencePath), longest);
}

}  // namespace

// The image-sequence names of a saved state: split on the writer's ", " and handed back as
// the selection, so that a name may hold a comma and a long series keeps every saved name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadSupport.h"
#include "xml/SequenceNameList.h"

namespace {

using Names = std::vector<std::u16string>;

TEST(SequenceNameList, SplitsOnTheWritersSeparator) {
    // These two names sit on either side of the length limit: 255 units are accepted, 256 are not.
    const std::u16string long255(255, u'n');
    const std::u16string long256(256, u'n');
    // Count is an upper bound, not a demand: two names with a count of 5 give two, with a count of
    // 1 give the first. An overlong name empties the whole result, so the a.png in front of it is
    // lost as well.
    struct Row {
        const char* Name;
        std::u16string Text;
        size_t Count;
        Names Expected;
    } rows[] = {
        {"trailing separator", u"a.png, b.png, c.png, ", 3, {u"a.png", u"b.png", u"c.png"}},
        {"no trailing separator", u"a.png, b.png, c.png", 3, {u"a.png", u"b.png", u"c.png"}},
        {"comma without blank", u"a,1.png, b.png, ", 2, {u"a,1.png", u"b.png"}},
        {"empty text", u"", 3, {}},
        {"count above the names", u"a.png, b.png, ", 5, {u"a.png", u"b.png"}},
        {"count below the names", u"a.png, b.png, ", 1, {u"a.png"}},
        {"255-unit name", long255 + u", ", 1, {long255}},
        {"256-unit name", u"a.png, " + long256 + u", ", 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Expected, xml::SplitSequenceNames(row.Text, row.Count));
    }
}

// The list goes into the attribute unescaped, so callers must pass text without quotes, ampersands
// or angle brackets.
std::string SequenceDocument(int count, const std::string& list) {
    return CurrentPicture(std::string("<SourceList><MetaSource Type=\"4\" AnimationImgCount=\"") +
                          std::to_string(count) + "\" AnimationImgList=\"" + list +
                          "\"/></SourceList>");
}

Names Selected(const EngineHandle& engine) { return engine.picture()->SelectedFiles; }

TEST(SequenceNameList, LoadedNamesBecomeTheSelection) {
    EngineHandle engine;
    engine->SetAnimationPreload(0);
    // The count of 9 exceeds the two names and the load still succeeds. The comma in "f,0.png" has
    // no blank after it and therefore does not split the name.
    ASSERT_EQ(S_OK, LoadText(engine.get(), SequenceDocument(9, "f,0.png, f1.png, ")));
    EXPECT_EQ((Names{u"f,0.png", u"f1.png"}), Selected(engine));

    EngineHandle refused;
    refused->SetAnimationPreload(0);
    const std::string name256(256, 'n');
    // An overlong name does not fail the load; it returns S_OK and leaves the selection empty.
    ASSERT_EQ(S_OK, LoadText(refused.get(),
                             SequenceDocument(2, std::string("a.png, ") + name256 + ", ")));
    EXPECT_TRUE(Selected(refused).empty());
}

TEST(SequenceNameList, ASelectionHeldBeforeTheLoadStays) {
    EngineHandle engine;
    engine->SetAnimationPreload(0);
    const WCHAR* names[] = {u"x0.png", u"x1.png"};
    ASSERT_EQ(S_OK, engine->SetAnimationImageList(2, names));
    // The document's own f0.png is passed over without an error.
    ASSERT_EQ(S_OK, LoadText(engine.get(), SequenceDocument(1, "f0.png, ")));
    EXPECT_EQ((Names{u"x0.png", u"x1.png"}), Selected(engine));
}

// A series of 1500 files is thinned to every fifth; the 300 saved names come back as they
// are, and the time per frame with them.
TEST(SequenceNameList, ALongSeriesReloadsTheSameSelection) {
    EngineHandle saved;
    saved->SetAnimationPreload(0);
    MetaSource source{};
    // Reading the source first means that SetSource changes just the two fields assigned below and
    // hands the others back as they were.
    ASSERT_EQ(S_OK, saved->GetSource(&source));
    source.Type = 4;
    source.AnimationDuration = 60000;
    ASSERT_EQ(S_OK, saved->SetSource(&source));
    std::vector<std::u16string> files;
    for (int i = 0; i < 1500; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        name += ".png";
        files.push_back(Wide(name));
    }
    // The pointers borrow from the strings in files, so this loop must run after the last
    // push_back: growth of that vector would move the strings and leave the pointers dangling.
    std::vector<const WCHAR*> paths;
    for (const std::u16string& file : files) paths.push_back(file.c_str());
    ASSERT_EQ(S_OK, saved->SetAnimationImageList(1500, paths.data()));
    ASSERT_EQ(300u, Selected(saved).size());

    EngineHandle loaded;
    loaded->SetAnimationPreload(0);
    const std::vector<unsigned char> bytes = SaveBufferBytes(saved.get());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(S_OK, loaded->LoadXml(SavedText(bytes).c_str()));
    EXPECT_EQ(Selected(saved), Selected(loaded));
    EXPECT_EQ(saved.picture()->MsPerFrame, loaded.picture()->MsPerFrame);
    // 60000 spread over the 300 kept names gives 200 per frame; spread over the 1500 original
    // files it would be 40.
    EXPECT_EQ(200.0f, loaded.picture()->MsPerFrame);
}

}  // namespace

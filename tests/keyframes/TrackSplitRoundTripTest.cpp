// A position record added to all seven tracks comes back whole: each track carries its
// own fields, the walk shows them over the default position, and reading every track
// into one record rebuilds the original.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

TEST(TrackSplitRoundTrip, UnionOfTheTracksRebuildsThePosition) {
    EngineHandle engine;
    const MetaPosition original = keytest::DistinctPosition(0.37f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &original, 127, nullptr, nullptr, 0), S_OK);

    MetaPosition rebuilt;
    std::memset(&rebuilt, 0, sizeof rebuilt);
    for (uint32_t bit : keytest::kTrackBits) {
        SCOPED_TRACE(bit);
        float t = 0.0f;
        MetaPosition walked;
        ASSERT_EQ(engine->GetFirstMotionKeyframe(&t, &walked, bit), S_OK);
        EXPECT_EQ(t, 0.5f);
        MetaPosition expected = keytest::WalkBackground();
        keytest::CopyFields(bit, original, expected);
        EXPECT_TRUE(keytest::SameFields(0, walked, expected));

        ASSERT_EQ(engine->GetMotionKeyframe(0, &t, &rebuilt, bit), S_OK);
        EXPECT_EQ(t, 0.5f);
    }
    EXPECT_TRUE(EqualBytes(rebuilt, original));
}

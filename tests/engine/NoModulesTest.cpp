// This test runs from a folder without the sibling modules: the engine object is still
// made, with the decoder and the image utilities missing.
#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

TEST(NoSiblingModules, ObjectIsMadeWithoutThem) {
    EngineHandle engine;
    ASSERT_NE(engine.get(), nullptr);
    EXPECT_EQ(engine.picture()->Decoder, nullptr);
    EXPECT_EQ(engine.picture()->DecoderModule, nullptr);
    EXPECT_EQ(engine.picture()->Velmora, nullptr);
    EXPECT_EQ(engine.picture()->FastResampler, 0u);
    MetaOutput out;
    EXPECT_EQ(engine->GetOutput(&out), S_OK);
    EXPECT_EQ(out.Width, 320);
}

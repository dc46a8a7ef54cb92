// The blend variant chosen for the frame, and that the host's snapshot keeps its own
// mapping of UseSourceAlpha.
#include <gtest/gtest.h>

#include "render/compose/BlendVariant.h"
#include "tests/support/EngineHandle.h"

namespace {

struct VariantCase {
    int32_t source;
    BOOL useSourceAlpha;
    uint32_t expected;
};

TEST(BlendVariant, SourceWinsThenUseSourceAlpha) {
    // Any Source other than 0 selects kBlendSource, negative values included, whatever
    // UseSourceAlpha says. With Source 0, a UseSourceAlpha of 2 counts the same as 1.
    const VariantCase cases[] = {
        {0, 0, kBlendMix},    {0, 1, kBlendUseSourceAlpha}, {0, 2, kBlendUseSourceAlpha},
        {1, 0, kBlendSource}, {3, 1, kBlendSource},         {-1, 0, kBlendSource}};
    for (const VariantCase& c : cases) {
        MetaOutput output{};
        output.Source = c.source;
        output.UseSourceAlpha = c.useSourceAlpha;
        EXPECT_EQ(BlendVariant(output), c.expected) << c.source << ", " << c.useSourceAlpha;
    }
}

TEST(BlendVariant, RenderTakesOneWhileTheSnapshotStillReportsTwo) {
    EngineHandle engine;
    MetaOutput output;
    // Reads the current settings first, so that SetOutput changes just the two fields set below.
    ASSERT_EQ(engine->GetOutput(&output), S_OK);
    output.Source = 0;
    output.UseSourceAlpha = 2;
    ASSERT_EQ(engine->SetOutput(&output), S_OK);
    EXPECT_EQ(BlendVariant(engine.picture()->Output), kBlendUseSourceAlpha);
    RenderParams params{};
    ASSERT_EQ(engine->GetRenderParams(0.f, &params), S_OK);
    // The snapshot passes the 2 through as it was set, while BlendVariant folds it into
    // kBlendUseSourceAlpha.
    EXPECT_EQ(params.BlendVariant, 2);
}

}  // namespace

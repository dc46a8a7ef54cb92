// The depth range each distance type allows.
#include <gtest/gtest.h>

#include <cstdint>

#include "siblings/dorvix/LoadedDorvix.h"

namespace {

using DorvixDepthBounds = DorvixTest;

struct Bounds {
    float lower = -7;
    float upper = -7;
};

Bounds BoundsOf(Dorvix& dorvix) {
    Bounds bounds;
    EXPECT_EQ(dorvix.GetDepthBounds(&bounds.lower, &bounds.upper), S_OK);
    return bounds;
}

TEST_F(DorvixDepthBounds, DefaultTypeAllowsAThirdOfTheViewingDistanceEachWay) {
    Bounds fresh = BoundsOf(dorvix());
    EXPECT_EQ(fresh.lower, -0.33333334f);
    EXPECT_EQ(fresh.upper, 0.33333334f);

    ASSERT_EQ(dorvix().SetDistanceType(2), S_OK);
    ASSERT_EQ(dorvix().SetDistanceType(0), S_OK);
    Bounds again = BoundsOf(dorvix());
    EXPECT_EQ(again.lower, -0.33333334f);
    EXPECT_EQ(again.upper, 0.33333334f);
}

TEST_F(DorvixDepthBounds, NearViewingIsTighterAndFarViewingLooser) {
    // Viewing at half and at twice the default distance with the default type's limit on
    // the convergence change, e/(2V₀) in front and e/(4V₀) behind: solving
    // d/(1 + d) = −r/2 and d/(1 + d) = r/4 for r = 1/2 and r = 2.
    struct Case {
        uint32_t type;
        float lower, upper;
    };
    const Case cases[] = {{1, -0.2f, static_cast<float>(1.0 / 7)}, {2, -0.5f, 1.0f}};
    for (const Case& c : cases) {
        ASSERT_EQ(dorvix().SetDistanceType(c.type), S_OK);
        const Bounds bounds = BoundsOf(dorvix());
        EXPECT_FLOAT_EQ(bounds.lower, c.lower) << c.type;
        EXPECT_FLOAT_EQ(bounds.upper, c.upper) << c.type;
    }
}

TEST_F(DorvixDepthBounds, UnknownTypesBehaveAsTheDefault) {
    for (uint32_t type : {3u, 4u, 100u, UINT32_MAX}) {
        ASSERT_EQ(dorvix().SetDistanceType(type), S_OK);
        const Bounds bounds = BoundsOf(dorvix());
        EXPECT_EQ(bounds.lower, -0.33333334f) << type;
        EXPECT_EQ(bounds.upper, 0.33333334f) << type;
    }
}

TEST_F(DorvixDepthBounds, NullOutputsAreRefusedAndNothingIsWritten) {
    float value = -7;
    EXPECT_EQ(dorvix().GetDepthBounds(nullptr, &value), E_POINTER);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(dorvix().GetDepthBounds(&value, nullptr), E_POINTER);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(dorvix().GetDepthBounds(nullptr, nullptr), E_POINTER);
}

}  // namespace

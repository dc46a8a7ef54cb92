// The free-form warp on its own: where it puts the source, when it rebuilds its map, its
// numeric limits, its anti-aliased edges and its mask.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/warp/CFreeformPiP.h"
#include "render/warp/TriangleScan.h"
#include "tests/support/FailingAllocator.h"

namespace {

// Most tests give a warp object corner pairs through SetPoints, draw a small picture with Render
// and compare the result pixel by pixel. SetPoints only records corners; the map is built by the
// next Render that passes its argument checks, so the MapBuilds count has meaning only after a
// draw. Two tests skip drawing and ask MapPoint for single positions, and two call ScanTriangle
// directly to see its row spans. Destinations are often prefilled with this value, whose alpha is
// neither 0 nor 255, so an untouched pixel can be told from one written as transparent.
constexpr uint32_t kSentinel = 0x5A5A5A5Au;

// A packed 32-bit picture.
struct Image {
    // Rows are packed without padding, so the pitch is exactly four bytes per pixel. The default
    // fill of 0 makes an unwritten pixel read as alpha 0.
    Image(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w), height(h), pixels(size_t(w) * h, fill) {}
    int32_t width, height;
    std::vector<uint32_t> pixels;
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * width + x]; }
    uint32_t Alpha(int32_t x, int32_t y) { return at(x, y) >> 24; }
    // The pointer lasts only until the vector is replaced. Some cache cases assign a new Image
    // between draws, which is why Render below fetches it afresh on each call.
    BYTE* bytes() { return reinterpret_cast<BYTE*>(pixels.data()); }
    int32_t pitch() const { return width * 4; }
};

// Returns the warp's own code: 1 when drawn, 0 when refused, kNoMemory when the map could not be
// allocated.
int32_t Render(CFreeformPiP& warp, Image& src, Image& dst) {
    return warp.Render(src.bytes(), src.width, src.height, src.pitch(), dst.bytes(), dst.width,
                       dst.height, dst.pitch());
}

// A different opaque colour at every pixel, so a pixel shows which source pixel it took.
Image Numbered(int32_t w, int32_t h) {
    Image image(w, h);
    // Column goes into bits 8 to 15 and row into bits 0 to 7, so pixel (3, 2) is 0xFF000302.
    // Colours stay distinct only while both sides are at most 256.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.at(x, y) = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
    return image;
}

// The rectangle (0, 0) .. (w, h) on both sides.
void SetIdentity(CFreeformPiP& warp, int32_t w, int32_t h) {
    // Corners run clockwise from the top left, x before y, and lie on the far edges w and h, one
    // past the last pixel.
    const float src[8] = {0, 0, float(w), 0, float(w), float(h), 0, float(h)};
    const int32_t dst[8] = {0, 0, w, 0, w, h, 0, h};
    ASSERT_EQ(warp.SetPoints(src, dst, 4), 1);
}

TEST(FreeformWarp, TheIdentityQuadCopiesTheSourceAndHalvesOnlyTheFirstCorner) {
    constexpr int32_t w = 12, h = 9;
    Image src = Numbered(w, h), dst(w, h);
    CFreeformPiP warp;
    SetIdentity(warp, w, h);
    ASSERT_EQ(Render(warp, src, dst), 1);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Source positions are held to two short of the far corner. With w = 12, column 11
            // therefore shows source column 10, and the last row repeats in the same way.
            uint32_t expected = src.at(std::min(x, w - 2), std::min(y, h - 2));
            // Both edges through the first corner start half a pixel short of it.
            if (x == 0 && y == 0) expected = (expected & 0xFFFFFFu) | 127u << 24;
            ASSERT_EQ(dst.at(x, y), expected) << x << "," << y;
        }
}

TEST(FreeformWarp, ANewObjectDrawsIntoItsSampleQuad) {
    constexpr uint32_t kColours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    Image src(320, 240), dst(320, 240, kSentinel);
    // The index is 0 top left, 1 top right, 2 bottom left, 3 bottom right. The corner list below
    // goes clockwise instead, which is why its quadrants read 0, 1, 3, 2.
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x) src.at(x, y) = kColours[(y >= 120) * 2 + (x >= 160)];
    // SetPoints is left out on purpose: the corners in force are those the object is constructed
    // with.
    CFreeformPiP warp;
    ASSERT_EQ(Render(warp, src, dst), 1);
    // Corners clockwise from the top left, and the source quadrant each one shows.
    const double corners[4][2] = {{40, 20}, {300, 70}, {220, 180}, {100, 150}};
    const int quadrant[4] = {0, 1, 3, 2};
    const double cx = (40 + 300 + 220 + 100) / 4.0, cy = (20 + 70 + 180 + 150) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const double dx = cx - corners[i][0], dy = cy - corners[i][1];
        const double n = std::hypot(dx, dy);
        // Steps the given number of pixels from the corner towards the centre (165, 105), or away
        // from it when negative. For corner 0, 8 gives (47, 24), inside the quad, and -8 gives
        // (33, 16), outside it.
        const auto point = [&](double along) {
            return std::pair<int32_t, int32_t>{
                int32_t(std::lround(corners[i][0] + along * dx / n)),
                int32_t(std::lround(corners[i][1] + along * dy / n))};
        };
        const auto [ix, iy] = point(8);
        const auto [ox, oy] = point(-8);
        EXPECT_EQ(dst.at(ix, iy), kColours[quadrant[i]]) << "corner " << i;
        EXPECT_EQ(dst.at(ox, oy), kSentinel) << "corner " << i;
    }
}

// The map is rebuilt when the corners or the destination size change, and only then.
struct CacheCase {
    const char* name;
    void (*change)(CFreeformPiP& warp, Image& src, Image& dst);
    // Map builds expected from the second draw alone, on top of the one made by the first.
    uint64_t rebuilds;
};

// The destination is skewed, so the two sides describe different shapes and a changed value on
// either one alters the mapping.
const float kSrc[8] = {0, 0, 16, 0, 16, 12, 0, 12};
const int32_t kDst[8] = {1, 1, 15, 2, 14, 11, 2, 10};

// The corners above with one value of the destination (side 0) or source (side 1) replaced.
void SetWith(CFreeformPiP& warp, int side, int index, int32_t value) {
    // Works on copies, since every case shares the constants. Even indices are x and odd ones y:
    // index 4 on the destination side is the third corner's x, 14 in the table.
    float src[8];
    int32_t dst[8];
    std::memcpy(src, kSrc, sizeof src);
    std::memcpy(dst, kDst, sizeof dst);
    if (side == 0)
        dst[index] = value;
    else
        src[index] = float(value);
    warp.SetPoints(src, dst, 4);
}

// A count of five or a null array is refused and a count of zero is accepted, yet all three must
// leave the stored corners as they were. New source pixels of the same size need no rebuild
// either, because the map holds positions and not colours.
const CacheCase kCacheCases[] = {
    {"unchanged_corners", [](CFreeformPiP& w, Image&, Image&) { w.SetPoints(kSrc, kDst, 4); }, 0},
    {"changed_corner", [](CFreeformPiP& w, Image&, Image&) { SetWith(w, 0, 4, 13); }, 1},
    {"changed_source_corner", [](CFreeformPiP& w, Image&, Image&) { SetWith(w, 1, 0, 1); }, 1},
    {"same_corners_new_size", [](CFreeformPiP&, Image&, Image& dst) { dst = Image(20, 14); }, 1},
    {"count_five",
     [](CFreeformPiP& w, Image&, Image&) { EXPECT_EQ(w.SetPoints(kSrc, kDst, 5), 0); }, 0},
    {"count_zero",
     [](CFreeformPiP& w, Image&, Image&) { EXPECT_EQ(w.SetPoints(kSrc, kDst, 0), 1); }, 0},
    {"null_corners",
     [](CFreeformPiP& w, Image&, Image&) { EXPECT_EQ(w.SetPoints(nullptr, kDst, 4), 0); }, 0},
    {"new_source_frame",
     [](CFreeformPiP&, Image& src, Image&) { src = Image(16, 12, 0xFF102030u); }, 0},
};

class MapCache : public testing::TestWithParam<CacheCase> {};

TEST_P(MapCache, RebuildsOnlyForNewGeometry) {
    Image src = Numbered(16, 12), dst(16, 12);
    CFreeformPiP warp;
    ASSERT_EQ(warp.SetPoints(kSrc, kDst, 4), 1);
    ASSERT_EQ(Render(warp, src, dst), 1);
    // Fixes the baseline at one build, so that the first map is not mistaken for one caused by the
    // change.
    ASSERT_EQ(warp.MapBuilds(), 1u);
    GetParam().change(warp, src, dst);
    ASSERT_EQ(Render(warp, src, dst), 1);
    EXPECT_EQ(warp.MapBuilds(), 1u + GetParam().rebuilds);
    // Whatever the map, the frame is the one a fresh object draws from the same inputs.
    CFreeformPiP fresh;
    Image again(dst.width, dst.height);
    // Only the cases without a rebuild still have kSrc and kDst in force, so only they can be
    // compared with a fresh object given those corners. It reads the same source, including the
    // replaced one.
    if (GetParam().rebuilds == 0) {
        fresh.SetPoints(kSrc, kDst, 4);
        Render(fresh, src, again);
        EXPECT_EQ(again.pixels, dst.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, MapCache, testing::ValuesIn(kCacheCases),
                         [](const testing::TestParamInfo<CacheCase>& info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(FreeformWarp, SettingTheSameNewCornersTwiceStillRebuilds) {
    Image src = Numbered(16, 12), dst(16, 12);
    CFreeformPiP warp;
    warp.SetPoints(kSrc, kDst, 4);
    Render(warp, src, dst);
    int32_t moved[8];
    std::memcpy(moved, kDst, sizeof moved);
    moved[1] = 3;
    warp.SetPoints(kSrc, moved, 4);
    // The second call finds its corners equal to the stored ones. It must not cancel the rebuild
    // still owed from the first call, or the draw would use the map of the old corners. Both calls
    // together cost one build, giving 2 with the initial one.
    warp.SetPoints(kSrc, moved, 4);
    Render(warp, src, dst);
    EXPECT_EQ(warp.MapBuilds(), 2u);
}

TEST(FreeformWarp, CountTwoReplacesOnlyTheFirstTwoCorners) {
    CFreeformPiP warp;
    const float src[8] = {0, 0, 100, 0, 100, 100, 0, 100};
    const int32_t dst[8] = {0, 0, 100, 0, 100, 100, 0, 100};
    warp.SetPoints(src, dst, 4);
    // These arrays hold just two points, so SetPoints must read no further than the count it is
    // given.
    const float newSrc[4] = {5, 5, 95, 5};
    const int32_t newDst[4] = {10, 10, 90, 10};
    ASSERT_EQ(warp.SetPoints(newSrc, newDst, 2), 1);
    float out[2];
    const float p0[2] = {10, 10};
    // No draw is needed first: MapPoint answers from the corners as they stand. The first
    // destination corner has u = v = 0 and lands on the first source corner.
    warp.MapPoint(p0, out);
    EXPECT_FLOAT_EQ(out[0], 5);
    EXPECT_FLOAT_EQ(out[1], 5);
    // P3 kept its place (0, 100): u = 0, v = 1 taken at 0.999, held to S2.y - 2 = 98.
    const float p3[2] = {0, 100};
    warp.MapPoint(p3, out);
    // With u = 0 the x is that of the first source corner, 5, and not the fourth corner's 0.
    EXPECT_FLOAT_EQ(out[0], 5);
    EXPECT_FLOAT_EQ(out[1], 98);
}

TEST(FreeformWarp, ANegativeCornerMovesOnePixelTowardsZeroAndNothingLeaksOntoColumnZero) {
    EXPECT_EQ(CFreeformPiP::IntegerCoordinate(-3.f), -2);
    EXPECT_EQ(CFreeformPiP::IntegerCoordinate(3.f), 3);
    EXPECT_EQ(CFreeformPiP::IntegerCoordinate(0.f), 0);
    Image src = Numbered(8, 8), dst(10, 10, kSentinel);
    CFreeformPiP warp;
    const float s[8] = {0, 0, 8, 0, 8, 8, 0, 8};
    // The right edge at -3 moves to -2, still left of the frame. Clamping such columns to 0
    // instead of dropping them would paint a stripe down column 0. The draw still counts as
    // successful.
    const int32_t d[8] = {-10, 2, -3, 2, -3, 8, -10, 8};
    warp.SetPoints(s, d, 4);
    ASSERT_EQ(Render(warp, src, dst), 1);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(dst.at(x, y), kSentinel) << x << "," << y;
}

TEST(FreeformWarp, SourcePositionsStayInsideTheSource) {
    struct Row {
        float srcRight;
        float point[2];
        float expected[2];
    };
    // The first row needs a wide source to show the 0.999 limit by itself: 0.999 * 10000 = 9990
    // lies below the hold at 9998. On a source 100 wide, 99.9 would be cut to 98 and the two
    // limits could not be told apart.
    const Row rows[] = {
        {10000, {150, 50}, {9990, 50}},  // u beyond 1 is taken at 0.999
        {100, {99.5f, 10}, {98, 10}},    // x beyond S2.x - 2 is held there
        {100, {-5, 10}, {0, 10}},        // u below 0 is taken at 0
    };
    for (const Row& row : rows) {
        CFreeformPiP warp;
        const float s[8] = {0, 0, row.srcRight, 0, row.srcRight, 100, 0, 100};
        const int32_t d[8] = {0, 0, 100, 0, 100, 100, 0, 100};
        warp.SetPoints(s, d, 4);
        float out[2];
        warp.MapPoint(row.point, out);
        EXPECT_NEAR(out[0], row.expected[0], 1e-3) << row.point[0];
        EXPECT_NEAR(out[1], row.expected[1], 1e-3) << row.point[0];
    }
}

TEST(FreeformWarp, ABackwardEdgeAlongARowGivesItsEndPixelsHalfCoverage) {
    // One opaque colour throughout, so the alpha read back depends on edge coverage alone.
    Image src(9, 9, 0xFF808080u), dst(12, 10);
    CFreeformPiP warp;
    const float s[8] = {0, 0, 8, 0, 8, 8, 0, 8};
    const int32_t d[8] = {2, 2, 8, 2, 8, 6, 2, 6};
    warp.SetPoints(s, d, 4);
    ASSERT_EQ(Render(warp, src, dst), 1);
    // The top edge runs from the second corner back to the first.
    EXPECT_EQ(dst.Alpha(2, 2), 127u);
    EXPECT_EQ(dst.Alpha(8, 2), 127u);
    EXPECT_EQ(dst.Alpha(5, 2), 255u);
    // The forward bottom edge's partial pixels, on the row below, have no coverage.
    EXPECT_EQ(dst.Alpha(5, 7), 0u);
}

TEST(FreeformWarp, ThreeCornersOnOneRowFillTheSpanOfTopAndMiddle) {
    std::vector<std::array<int32_t, 3>> spans;
    const auto record = [&](int32_t y, int32_t from, int32_t to) {
        spans.push_back({y, from, to});
    };
    // By the ordering table, b is the top corner and a the middle one.
    ScanTriangle({5, 3}, {2, 3}, {9, 3}, 20, 20, record);
    ASSERT_EQ(spans.size(), 1u);
    // The span is row 3 from column 2 to column 5. The third corner, at column 9, does not widen
    // it.
    EXPECT_EQ(spans[0], (std::array<int32_t, 3>{3, 2, 5}));
}

TEST(FreeformWarp, TriangleRowsAreClippedToTheDestination) {
    std::vector<std::array<int32_t, 3>> spans;
    const auto record = [&](int32_t y, int32_t from, int32_t to) {
        spans.push_back({y, from, to});
    };
    // The triangle covers rows -2 to 4 and reaches from column -4 to a tip at column 6, so it
    // overhangs a destination 5 wide and 3 high on all four sides.
    ScanTriangle({-4, -2}, {6, 1}, {-4, 4}, 5, 3, record);
    // Rows 0 .. 2 only, from column 0.
    ASSERT_EQ(spans.size(), 3u);
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i][0], int32_t(i));
        EXPECT_EQ(spans[i][1], 0);
        // The end column is inclusive, so 4 is the largest allowed for a width of 5.
        EXPECT_LE(spans[i][2], 4);
    }
}

TEST(FreeformWarp, SourceCornersBeyondSixteenDotSixteenAreRefused) {
    // The furthest source position is two short of the right corner. For 32769 that is 32767,
    // which a signed 16.16 number can hold; for 32770 it is 32768, one too many.
    for (const int32_t right : {32769, 32770}) {
        Image src(right, 3, 0xFF406080u), dst(16, 2, kSentinel);
        CFreeformPiP warp;
        const float s[8] = {0, 0, float(right), 0, float(right), 3, 0, 3};
        const int32_t d[8] = {0, 0, 16, 0, 16, 2, 0, 2};
        warp.SetPoints(s, d, 4);
        const bool drawable = right == 32769;
        EXPECT_EQ(Render(warp, src, dst), drawable ? 1 : 0) << right;
        EXPECT_EQ(dst.at(5, 1), drawable ? 0xFF406080u : kSentinel) << right;
    }
}

TEST(FreeformWarp, InvalidArgumentsDrawNothing) {
    Image src = Numbered(8, 8), dst(8, 8, kSentinel);
    CFreeformPiP warp;
    // The corners are valid, so each refusal below comes from the one bad argument in its call.
    SetIdentity(warp, 8, 8);
    EXPECT_EQ(warp.Render(src.bytes(), 0, 8, 32, dst.bytes(), 8, 8, 32), 0);
    EXPECT_EQ(warp.Render(src.bytes(), 8, 8, 32, dst.bytes(), 8, -1, 32), 0);
    EXPECT_EQ(warp.Render(nullptr, 8, 8, 32, dst.bytes(), 8, 8, 32), 0);
    EXPECT_EQ(warp.Render(src.bytes(), 8, 8, 32, nullptr, 8, 8, 32), 0);
    const BYTE mask[64] = {};
    EXPECT_EQ(warp.RenderWithMask(src.bytes(), 8, 0, 32, dst.bytes(), 8, 8, 32, mask, 8, 8, 8), 0);
    // The arguments are checked before any map is built.
    EXPECT_EQ(warp.MapBuilds(), 0u);
    for (uint32_t p : dst.pixels) ASSERT_EQ(p, kSentinel);
}

TEST(FreeformWarp, AFailedMapAllocationLeavesNoMapAndTheNextRenderTriesAgain) {
    Image src = Numbered(8, 8), dst(8, 8, kSentinel);
    CFreeformPiP warp;
    SetIdentity(warp, 8, 8);
    // The pictures exist already, so the allocation that fails is the warp's own. HasMap must then
    // be false, or the next draw would trust a map that was never filled. The retry succeeds
    // without setting the corners again.
    EXPECT_EQ(WithAllocations(0, [&] { return Render(warp, src, dst); }), CFreeformPiP::kNoMemory);
    EXPECT_FALSE(warp.HasMap());
    for (uint32_t p : dst.pixels) ASSERT_EQ(p, kSentinel);
    EXPECT_EQ(Render(warp, src, dst), 1);
    EXPECT_TRUE(warp.HasMap());
}

// Its four corners, the unit square of side `side` turned about `centre`.
std::array<int32_t, 8> TurnedSquare(double side, double centre, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::array<int32_t, 8> out{};
    for (int i = 0; i < 4; ++i) {
        // With y pointing down, a positive angle turns the square clockwise on screen. For side
        // 80, centre 60 and 20 degrees the first corner falls at (36.09, 8.73) and rounds to (36,
        // 9).
        const double x = corners[i][0] * side / 2, y = corners[i][1] * side / 2;
        out[2 * i] = int32_t(std::lround(centre + x * c - y * s));
        out[2 * i + 1] = int32_t(std::lround(centre + x * s + y * c));
    }
    return out;
}

TEST(FreeformWarp, ATurnedQuadHasSoftEdgesAndTheAlphaOfItsArea) {
    Image src(65, 65, 0xFF808080u), dst(120, 120);
    CFreeformPiP warp;
    const float s[8] = {0, 0, 64, 0, 64, 64, 0, 64};
    const auto d = TurnedSquare(80, 60, 20);
    warp.SetPoints(s, d.data(), 4);
    ASSERT_EQ(Render(warp, src, dst), 1);
    double area = 0, perimeter = 0, sum = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double x0 = d[2 * i], y0 = d[2 * i + 1], x1 = d[2 * j], y1 = d[2 * j + 1];
        // The shoelace sum gives twice the signed area, hence the halving after the loop. It uses
        // the rounded corners, the same ones the warp was given.
        area += x0 * y1 - x1 * y0;
        const double length = std::hypot(x1 - x0, y1 - y0);
        perimeter += length;
        // The outward normal of a clockwise (on screen) quad.
        const double nx = (y1 - y0) / length, ny = -(x1 - x0) / length;
        int soft = 0;
        // Stays away from the ends of the edge, where the neighbouring edge would also affect
        // coverage. The bound 0.81 leaves room for rounding in the repeated additions of 0.05.
        for (double t = 0.2; t <= 0.81; t += 0.05) {
            const double mx = x0 + t * (x1 - x0), my = y0 + t * (y1 - y0);
            const auto alphaAt = [&](double along) {
                return dst.Alpha(int32_t(std::lround(mx + along * nx)),
                                 int32_t(std::lround(my + along * ny)));
            };
            EXPECT_EQ(alphaAt(-2), 255u) << "edge " << i << " at " << t;
            EXPECT_EQ(alphaAt(2), 0u) << "edge " << i << " at " << t;
            // Samples across the edge in half-pixel steps. At least one sample on each edge must
            // be partly transparent, which a hard edge would never give.
            for (double along = -1; along <= 1; along += 0.5) {
                const uint32_t a = alphaAt(along);
                soft += a > 0 && a < 255;
            }
        }
        EXPECT_GT(soft, 0) << "edge " << i;
    }
    area = std::fabs(area) / 2;
    for (uint32_t p : dst.pixels) sum += (p >> 24) / 255.0;
    // Alpha summed as a fraction should equal the area, give or take half a pixel for each pixel
    // of edge. Here that is about 160 on an area of about 6400.
    EXPECT_NEAR(sum, area, perimeter / 2);
}

// The identity quad covers the whole destination and the mask has the destination's size, so each
// alpha is the edge coverage scaled by the mask value at that pixel. Every test gets fresh
// pictures and a fresh warp.
class FreeformMask : public testing::Test {
protected:
    static constexpr int32_t w = 12, h = 10;
    int32_t RenderMasked(const BYTE* mask) {
        SetIdentity(warp_, w, h);
        return warp_.RenderWithMask(src_.bytes(), w, h, src_.pitch(), dst_.bytes(), w, h,
                                    dst_.pitch(), mask, w, h, w);
    }
    Image src_ = Numbered(w, h);
    Image dst_{w, h, kSentinel};
    CFreeformPiP warp_;
};

TEST_F(FreeformMask, ANullMaskHidesEveryCoveredPixel) {
    ASSERT_EQ(RenderMasked(nullptr), 1);
    // Alpha 0 here means written: skipped pixels would still carry the sentinel's alpha.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(dst_.Alpha(x, y), 0u) << x << "," << y;
}

TEST_F(FreeformMask, AnOpaqueMaskKeepsEveryAlphaToTheLastColumnAndRow) {
    const std::vector<BYTE> mask(size_t(w) * h, 255);
    ASSERT_EQ(RenderMasked(mask.data()), 1);
    // Scaling by 255 changes nothing: (255 + 1) * 255 >> 8 = 255 and (127 + 1) * 255 >> 8 = 127. A
    // last row or column taken as outside the mask would show 0.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            ASSERT_EQ(dst_.Alpha(x, y), x == 0 && y == 0 ? 127u : 255u) << x << "," << y;
}

TEST_F(FreeformMask, AMaskWithAClearRightHalfClearsTheRightHalf) {
    std::vector<BYTE> mask(size_t(w) * h, 255);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = w / 2; x < w; ++x) mask[size_t(y) * w + x] = 0;
    ASSERT_EQ(RenderMasked(mask.data()), 1);
    // Starts at column 1 to avoid the half-covered first corner. The cut is sharp: column 5 keeps
    // 255 and column 6 is 0.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 1; x < w; ++x)
            ASSERT_EQ(dst_.Alpha(x, y), x < w / 2 ? 255u : 0u) << x << "," << y;
}

TEST_F(FreeformMask, AMaskValueBetweenScalesAsTheFaceBuilderDoes) {
    const std::vector<BYTE> mask(size_t(w) * h, 128);
    ASSERT_EQ(RenderMasked(mask.data()), 1);
    // (255 + 1) * 128 >> 8.
    EXPECT_EQ(dst_.Alpha(5, 5), 128u);
}

}  // namespace

// The border bands drawn from a picture's alpha with the round kernels of radius 0, 1 and 2,
// checked against masks worked out by hand. Pictures and masks are exact-size buffers, so
// the sanitizer build catches any read or write beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "render/layers/BorderOutline.h"

namespace {

// Planes start filled with this value, and no expected mask contains it (0x5C is 92), so a byte
// still holding it was never written.
constexpr BYTE kCanary = 0x5C;

// The round kernels of radius 0, 1 and 2 (255 well inside the circle, falling to -255 a
// pixel outside it).
const std::vector<int16_t> kRadius0 = {255};
// Rows of a 3 x 3 square, centre at index 4. The 150 at the corners of the radius 1 masks is 255 -
// 105, an opaque pixel's alpha plus the kernel's corner value.
const std::vector<int16_t> kRadius1 = {-105, 0, -105, 0, 255, 0, -105, 0, -105};
// Around an opaque pixel the sums are 255 - 211 = 44 and 255 - 60 = 195; 255 + 149 is held to 255.
const std::vector<int16_t> kRadius2 = {
    -211, -60, 0,   -60, -211,  //
    -60,  149, 255, 149, -60,   //
    0,    255, 255, 255, 0,     //
    -60,  149, 255, 149, -60,   //
    -211, -60, 0,   -60, -211,
};

// Serves those kernels and refuses a negative radius, as the module's cache does, counting
// what it hands out and gets back.
class FixtureKernels final : public BorderKernelSource {
public:
    // Refused calls count in `asked` too, but only a successful one raises `held`, so a caller
    // must not release after a failure.
    HRESULT Acquire(float rx, float ry, BorderKernel* kernel) override {
        ++asked;
        if (rx < 0 || ry < 0 || rx != ry) return E_INVALIDARG;
        // Looking up a float exactly works because the tests pass whole numbers. The map is
        // rebuilt on each call, but it points at namespace-scope vectors, so the kernel handed out
        // outlives it.
        const std::map<float, const std::vector<int16_t>*> byRadius = {
            {0.f, &kRadius0}, {1.f, &kRadius1}, {2.f, &kRadius2}};
        const auto found = byRadius.find(rx);
        // Radius 3 ends here, which is how a test gets an allocation failure without exhausting
        // memory.
        if (found == byRadius.end()) return E_OUTOFMEMORY;
        // The sizes handed over are the radius, not the side of the square: 2 goes with the 25
        // values of a 5 x 5 kernel.
        const auto c = static_cast<int32_t>(rx);
        *kernel = {found->second->data(), c, c};
        ++held;
        return S_OK;
    }
    void Release(const BorderKernel&) override { --held; }

    int asked = 0;
    int held = 0;
};

// Owns its pixels; view() only borrows them, so the Picture must outlive the view.
struct Picture {
    // Alphas row by row; colour bytes are noise that must not matter.
    Picture(int32_t w, int32_t h, const std::vector<BYTE>& alphas)
        : width(w), height(h), bytes(size_t(w) * h * 4, 0x3A) {
        // Byte 3 of each four-byte pixel is the alpha; the other three keep the 0x3A fill.
        for (size_t i = 0; i < alphas.size(); ++i) bytes[i * 4 + 3] = alphas[i];
    }
    OutlinePicture view() const { return {bytes.data(), width, height, width * 4}; }

    int32_t width, height;
    std::vector<BYTE> bytes;
};

Picture Opaque(int32_t w, int32_t h) {
    return Picture(w, h, std::vector<BYTE>(size_t(w) * h, 255));
}

// 4 x 4 with an opaque 2 x 2 centre and a transparent ring.
Picture OpaqueCentre() {
    return Picture(4, 4, {0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0});
}

// An owned one-byte-per-pixel mask. `pitch` is declared before `bytes` because the constructor
// sizes `bytes` from it, and members are initialised in declaration order.
struct Plane {
    Plane(int32_t w, int32_t h, int32_t padding = 0)
        : width(w), height(h), pitch(w + padding), bytes(size_t(pitch) * h, kCanary) {}
    OutlineMask view() { return {bytes.data(), width, height, pitch}; }
    // Copies only the visible pixels, row by row, so padding never enters a comparison with an
    // expected list.
    std::vector<int> Pixels() const {
        std::vector<int> out;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) out.push_back(bytes[size_t(y) * pitch + x]);
        return out;
    }

    int32_t width, height, pitch;
    std::vector<BYTE> bytes;
};

enum class Band { Inner, Outer, Centred };

// Runs one band with the same radius both ways and passes its HRESULT on unchanged, so the tables
// below can cover failures too.
HRESULT Draw(Band band, const Picture& picture, Plane& mask, float r, FixtureKernels& kernels) {
    switch (band) {
        case Band::Inner:
            return DrawBorderType0(picture.view(), mask.view(), r, r, kernels);
        case Band::Outer:
            return DrawBorderType1(picture.view(), mask.view(), r, r, kernels);
        case Band::Centred: {
            // The centred band needs two work planes. They take the mask's size, so a mask that is
            // too small brings work planes that are too small as well.
            Plane inner(mask.width, mask.height), outer(mask.width, mask.height);
            return DrawBorderType2(picture.view(), mask.view(), r, r, kernels, inner.view(),
                                   outer.view());
        }
    }
    return E_FAIL;
}

// Opaque 6 x 6 with radius 2: the ring's stamps around it (44 and 195 at the corners of the
// stamped area, 255 on the axes) and the picture's ring left at 255.
std::vector<int> OuterOfOpaqueSix(bool innerFilled) {
    // The mask is 10 x 10 (6 + 2 * 2) and the picture covers 2 to 7 each way, so rows 0, 1, 8 and
    // 9 lie outside it.
    std::vector<int> out;
    const int edge[10] = {44, 195, 255, 255, 255, 255, 255, 255, 195, 44};
    const int next[10] = {195, 255, 255, 255, 255, 255, 255, 255, 255, 195};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            if (y == 0 || y == 9) {
                out.push_back(edge[x]);
            } else if (y == 1 || y == 8) {
                out.push_back(next[x]);
            } else {
                // `inside` is the picture without its outermost ring, and `centre` the 2 x 2 that
                // a radius 2 inner band does not reach. At (3, 3) the outer band alone gives 0,
                // and with the inner band filled in 255; (4, 4) is 0 in both.
                const bool inside = x >= 3 && x <= 6 && y >= 3 && y <= 6;
                const bool centre = x >= 4 && x <= 5 && y >= 4 && y <= 5;
                out.push_back(inside && (!innerFilled || centre) ? 0 : 255);
            }
        }
    return out;
}

// Each mask is the picture plus the radius on every side, the smallest size accepted: a 3 x 1
// picture with radius 1 needs 5 x 3.
struct Fixture {
    const char* name;
    Band band;
    Picture picture;
    float radius;
    int32_t maskW, maskH;
    std::vector<int> expected;
};

TEST(BorderOutlineTest, BandsMatchTheWorkedMasks) {
    const std::vector<int> zero6(36, 0);
    std::vector<int> centreOnly = zero6;
    // These are (2, 2) to (3, 3) of the 6-wide mask: the opaque centre at 1 to 2, moved by the
    // margin of 1. Each of its pixels touches a transparent one, so the band takes all four.
    for (int i : {14, 15, 20, 21}) centreOnly[size_t(i)] = 255;
    std::vector<int> innerOfSix(100, 0);
    // The picture starts at 2 in the mask, so its untouched centre, 2 to 3, appears at 4 to 5.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            if (!(x >= 4 && x <= 5 && y >= 4 && y <= 5)) innerOfSix[size_t(y * 10 + x)] = 255;
    const std::vector<Fixture> fixtures = {
        {"outer, opaque 3 x 3", Band::Outer, Opaque(3, 3), 1, 5, 5, {150, 255, 255, 255, 150,
                                                                     255, 255, 255, 255, 255,
                                                                     255, 255, 0,   255, 255,
                                                                     255, 255, 255, 255, 255,
                                                                     150, 255, 255, 255, 150}},
        {"outer, opaque centre", Band::Outer, OpaqueCentre(), 1, 6, 6, {0, 0,   0,   0,   0,   0,
                                                                        0, 150, 255, 255, 150, 0,
                                                                        0, 255, 0,   0,   255, 0,
                                                                        0, 255, 0,   0,   255, 0,
                                                                        0, 150, 255, 255, 150, 0,
                                                                        0, 0,   0,   0,   0,   0}},
        {"inner, opaque centre", Band::Inner, OpaqueCentre(), 1, 6, 6, centreOnly},
        {"inner, opaque 6 x 6", Band::Inner, Opaque(6, 6), 2, 10, 10, innerOfSix},
        {"centred, opaque 6 x 6", Band::Centred, Opaque(6, 6), 2, 10, 10, OuterOfOpaqueSix(true)},
        {"outer, opaque 6 x 6", Band::Outer, Opaque(6, 6), 2, 10, 10, OuterOfOpaqueSix(false)},
        {"outer, radius 0",
         Band::Outer,
         Picture(3, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90}),
         0,
         3,
         3,
         {10, 20, 30, 40, 0, 60, 70, 80, 90}},
        {"inner, radius 0", Band::Inner, Opaque(3, 3), 0, 3, 3, std::vector<int>(9, 0)},
        // One pixel high: nothing beyond the picture is read, and each pixel's band is its
        // own alpha.
        {"inner, one pixel",
         Band::Inner,
         Picture(1, 1, {255}),
         1,
         3,
         3,
         {0, 0, 0, 0, 255, 0, 0, 0, 0}},
        {"inner, one row",
         Band::Inner,
         Picture(3, 1, {255, 100, 0}),
         1,
         5,
         3,
         {0, 0, 0, 0, 0, 0, 255, 100, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Fixture& f : fixtures) {
        FixtureKernels kernels;
        Plane mask(f.maskW, f.maskH);
        ASSERT_EQ(Draw(f.band, f.picture, mask, f.radius, kernels), S_OK) << f.name;
        EXPECT_EQ(mask.Pixels(), f.expected) << f.name;
        // Each kernel acquired while drawing must have been given back.
        EXPECT_EQ(kernels.held, 0) << f.name;
    }
}

TEST(BorderOutlineTest, RefusedDrawingsLeaveTheMaskAlone) {
    struct Row {
        const char* name;
        float radius;
        int32_t maskW, maskH;
        HRESULT expected;
    };
    // The picture is 4 x 4, so radius 1 needs a 6 x 6 mask and radius 2 needs 8 x 8; the last two
    // rows miss by one pixel in one direction. Radius 3 gets its exact 10 x 10, leaving the kernel
    // source as the only reason to fail.
    const Row rows[] = {
        {"negative radius", -1, 6, 6, E_INVALIDARG},
        {"kernel source out of memory", 3, 10, 10, E_OUTOFMEMORY},
        {"mask a pixel narrower than picture and kernel", 1, 5, 6, E_INVALIDARG},
        {"mask a pixel lower than picture and kernel", 2, 8, 7, E_INVALIDARG},
    };
    for (const Row& row : rows)
        for (Band band : {Band::Inner, Band::Outer, Band::Centred}) {
            FixtureKernels kernels;
            Plane mask(row.maskW, row.maskH);
            EXPECT_EQ(Draw(band, OpaqueCentre(), mask, row.radius, kernels), row.expected)
                << row.name;
            // The plane has no padding, so its byte count equals its pixel count.
            EXPECT_EQ(mask.Pixels(), std::vector<int>(mask.bytes.size(), kCanary)) << row.name;
            EXPECT_EQ(kernels.held, 0) << row.name;
        }
}

TEST(BorderOutlineTest, BadArgumentsAskForNoKernel) {
    const Picture picture = OpaqueCentre();
    Plane mask(6, 6), small(3, 3);
    FixtureKernels kernels;
    OutlinePicture noPixels = picture.view();
    noPixels.pixels = nullptr;
    OutlinePicture negative = picture.view();
    negative.height = -1;
    OutlineMask noMask = mask.view();
    noMask.pixels = nullptr;
    OutlineMask shortPitch = mask.view();
    // One less than the mask's width of 6, so its rows would overlap.
    shortPitch.pitch = 5;
    EXPECT_EQ(DrawBorderType1(noPixels, mask.view(), 1, 1, kernels), E_INVALIDARG);
    EXPECT_EQ(DrawBorderType0(negative, mask.view(), 1, 1, kernels), E_INVALIDARG);
    EXPECT_EQ(DrawBorderType1(picture.view(), noMask, 1, 1, kernels), E_INVALIDARG);
    EXPECT_EQ(DrawBorderType0(picture.view(), shortPitch, 1, 1, kernels), E_INVALIDARG);
    // The mask itself is large enough here; only the 3 x 3 work planes are wrong.
    EXPECT_EQ(
        DrawBorderType2(picture.view(), mask.view(), 1, 1, kernels, small.view(), small.view()),
        E_INVALIDARG);
    // Since refused requests count as well, zero proves that the arguments are checked before the
    // source is called at all.
    EXPECT_EQ(kernels.asked, 0);
    // One mask serves all five calls, so this single check covers each of them.
    EXPECT_EQ(mask.Pixels(), std::vector<int>(36, kCanary));
}

// A picture of no pixels clears the mask row by row: the bytes after each row stay.
TEST(BorderOutlineTest, EmptyPictureClearsTheMaskWithinItsRows) {
    // A real address, because null pixels are refused with E_INVALIDARG; here only the zero width
    // or height is on trial.
    const BYTE pixel[4] = {};
    for (const OutlinePicture empty :
         {OutlinePicture{pixel, 0, 3, 0}, OutlinePicture{pixel, 2, 0, 8}})
        for (bool inner : {true, false}) {
            FixtureKernels kernels;
            // Rows of 4 pixels in a pitch of 6. With radius 1 a picture 3 high would normally need
            // 5 rows, yet this 3-row mask must succeed: an empty picture is not held to the size
            // rule.
            Plane mask(4, 3, 2);
            ASSERT_EQ(inner ? DrawBorderType0(empty, mask.view(), 1, 1, kernels)
                            : DrawBorderType1(empty, mask.view(), 1, 1, kernels),
                      S_OK);
            EXPECT_EQ(mask.Pixels(), std::vector<int>(12, 0));
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 4; x < 6; ++x) EXPECT_EQ(mask.bytes[size_t(y) * 6 + x], kCanary);
            EXPECT_EQ(kernels.held, 0);
        }
}

// The stamping steps on their own: a kernel of size 0 stamps nothing (S_FALSE); dilation
// then leaves the alpha where the picture lies.
TEST(BorderOutlineTest, StampingWithAnEmptyKernelReportsNothingStamped) {
    // Two pixels in a 4 x 3 mask leave a margin of one on every side, so 7 and 200 land at indices
    // 5 and 6. The kernel's size is 0, so that offset has to come from the two sizes.
    const Picture picture(2, 1, {7, 200});
    const BorderKernel none{kRadius0.data(), 0, 0};
    Plane dilated(4, 3), applied(4, 3);
    // S_FALSE is a success code: SUCCEEDED() accepts it, so a caller must compare the value to
    // learn that nothing was stamped.
    EXPECT_EQ(DilateAlpha(picture.view(), dilated.view(), none), S_FALSE);
    EXPECT_EQ(dilated.Pixels(), (std::vector<int>{0, 0, 0, 0, 0, 7, 200, 0, 0, 0, 0, 0}));
    // Unlike dilation, this leaves no alpha behind, but it still clears the mask: the canary
    // becomes 0 everywhere.
    EXPECT_EQ(ApplyKernel(picture.view(), applied.view(), none), S_FALSE);
    EXPECT_EQ(applied.Pixels(), std::vector<int>(12, 0));
}

}  // namespace

// The three mask resamplers through the loaded module: copies, constants, values worked out
// by hand, the origin and the clip, and the refusals. Masks here are exact-size buffers, so
// a read or write outside them is caught by the address sanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

// Destination masks start out filled with this, so a byte still holding it was not written. The
// rows that expect it use values from 0 to 70, which 0x5C (92) cannot be confused with.
constexpr BYTE kCanary = 0x5C;
constexpr int32_t kOne = 65536;  // 1.0 in 16.16

// An 8-bit mask with `padding` bytes after each row that the resamplers must leave alone.
struct Mask {
    // The buffer holds pitch * h bytes, so the last row has its padding too: 37 x 23 with padding
    // 5 gives a pitch of 42 and 966 bytes. The fill covers pixels and padding alike.
    Mask(int32_t w, int32_t h, int32_t padding = 0, BYTE fill = kCanary)
        : width(w), height(h), pitch(w + padding), bytes(size_t(pitch) * h, fill) {}

    BYTE& at(int32_t x, int32_t y) { return bytes[size_t(y) * pitch + x]; }
    BYTE at(int32_t x, int32_t y) const { return bytes[size_t(y) * pitch + x]; }

    // pitch has to be declared before bytes: members are initialized in declaration order, and the
    // size of bytes is computed from pitch.
    int32_t width, height, pitch;
    std::vector<BYTE> bytes;
};

// The fixed seed gives the same pixels on each run, so a failure can be repeated. Only the pixels
// get noise; the padding keeps kCanary.
Mask NoiseMask(int32_t w, int32_t h, int32_t padding, uint32_t seed) {
    Mask mask(w, h, padding);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) mask.at(x, y) = BYTE(random());
    return mask;
}

using MaskResampleFn = HRESULT (Velmora::*)(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t,
                                            int32_t, int32_t, int32_t, int32_t,
                                            const RECT*) noexcept;

// The name only labels failure messages; the call goes through fn.
struct Resampler {
    const char* name;
    MaskResampleFn fn;
};

const Resampler kResamplers[] = {
    {"Fast", &Velmora::ResampleMaskFast},
    {"Mask", &Velmora::ResampleMask},
    {"HQ", &Velmora::ResampleMaskHQ},
};

// SetUp comes from VelmoraTest, so the object is loaded and initialized before a test body calls
// Run.
class MaskResampleTest : public VelmoraTest {
protected:
    // Spreads a mappedW x mappedH area of src, starting at the 16.16 origin, over the whole of
    // dst. The width and height of src are not passed on, so the module learns how far it may read
    // only from the clip or, with a null clip, from the mapped size. Mapping more than src holds
    // therefore needs a clip.
    HRESULT Run(MaskResampleFn fn, Mask& dst, const Mask& src, int32_t mappedW, int32_t mappedH,
                int32_t originX = 0, int32_t originY = 0, const RECT* clip = nullptr) {
        // The parentheses around the .* expression are required, because a call binds tighter than
        // .* does.
        return (velmora().*fn)(dst.bytes.data(), dst.width, dst.height, dst.pitch, src.bytes.data(),
                               mappedW, mappedH, src.pitch, originX, originY, clip);
    }
    HRESULT Run(MaskResampleFn fn, Mask& dst, const Mask& src) {
        return Run(fn, dst, src, src.width, src.height);
    }
};

TEST_F(MaskResampleTest, SameSizeAtOriginZeroCopiesExactly) {
    const Mask src = NoiseMask(37, 23, 3, 7);
    for (const Resampler& r : kResamplers) {
        // Padding of 5 here against 3 in src makes the pitches 42 and 40, so using one in place of
        // the other would shift the rows and show up.
        Mask dst(37, 23, 5);
        ASSERT_EQ(Run(r.fn, dst, src), S_OK) << r.name;
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 37; ++x)
                ASSERT_EQ(dst.at(x, y), src.at(x, y)) << r.name << " at " << x << "," << y;
            for (int32_t x = 37; x < dst.pitch; ++x) ASSERT_EQ(dst.at(x, y), kCanary) << r.name;
        }
        // A clip spelling out the whole mask must give the same result as the null clip above.
        const RECT whole{0, 0, 37, 23};
        Mask clipped(37, 23);
        ASSERT_EQ(Run(r.fn, clipped, src, 37, 23, 0, 0, &whole), S_OK) << r.name;
        for (int32_t y = 0; y < 23; ++y)
            for (int32_t x = 0; x < 37; ++x) ASSERT_EQ(clipped.at(x, y), src.at(x, y)) << r.name;
    }
}

TEST_F(MaskResampleTest, ConstantMaskStaysConstant) {
    const Mask src(50, 40, 0, 173);
    struct Size {
        int32_t w, h;
    };
    // Covers shrinking, enlarging, one axis unchanged, a single pixel, and one axis growing while
    // the other shrinks. A filter whose weights did not add up to one, or that counted pixels past
    // the border as zero, would drift from 173.
    for (const Size size : {Size{13, 7}, Size{120, 90}, Size{50, 97}, Size{1, 1}, Size{400, 3}})
        for (const Resampler& r : kResamplers) {
            Mask dst(size.w, size.h);
            ASSERT_EQ(Run(r.fn, dst, src), S_OK) << r.name;
            for (BYTE value : dst.bytes)
                ASSERT_EQ(value, 173) << r.name << " to " << size.w << "x" << size.h;
        }
}

// A row {0, 255} doubled: centres fall at -0.25, 0.25, 0.75 and 1.25 source pixels.
// Nearest takes the pixel under each; bilinear is 0, 63.75, 191.25, 255; Catmull-Rom at
// 0.25 weighs 0, 0, 255, 255 by -0.0703125, 0.8671875, 0.2265625, -0.0234375: 51.8.
TEST_F(MaskResampleTest, DoublingAStepGivesTheFiltersValues) {
    Mask src(2, 1);
    src.at(0, 0) = 0;
    src.at(1, 0) = 255;
    struct Row {
        MaskResampleFn fn;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {&Velmora::ResampleMaskFast, {0, 0, 255, 255}},
        {&Velmora::ResampleMask, {0, 64, 191, 255}},
    };
    for (const Row& row : rows) {
        Mask dst(4, 1);
        ASSERT_EQ(Run(row.fn, dst, src, 2, 1), S_OK);
        EXPECT_EQ(std::vector<int>(dst.bytes.begin(), dst.bytes.end()), row.expected);
    }
    // Only the two inner pixels are checked for HQ. The first is 255 * (0.2265625 - 0.0234375) =
    // 51.8, rounded to 52; the second mirrors it, 255 - 51.8 = 203.2, rounded to 203.
    Mask dst(4, 1);
    ASSERT_EQ(Run(&Velmora::ResampleMaskHQ, dst, src, 2, 1), S_OK);
    EXPECT_EQ(dst.at(1, 0), 52);
    EXPECT_EQ(dst.at(2, 0), 203);
}

TEST_F(MaskResampleTest, HalvingAveragesEachPair) {
    Mask src(4, 2);
    const BYTE values[8] = {0, 100, 200, 60, 40, 20, 10, 255};
    // Fills row by row: i = 5 lands at x 1, y 1, so the rows are 0, 100, 200, 60 and 40, 20, 10,
    // 255. Both axes halve, and each output pixel averages a 2 x 2 block.
    for (int32_t i = 0; i < 8; ++i) src.at(i % 4, i / 4) = values[i];
    Mask dst(2, 1);
    ASSERT_EQ(Run(&Velmora::ResampleMask, dst, src), S_OK);
    EXPECT_EQ(dst.at(0, 0), 40);   // (0 + 100 + 40 + 20) / 4
    EXPECT_EQ(dst.at(1, 0), 131);  // (200 + 60 + 10 + 255) / 4 = 131.25
}

// A row 0, 10, .. 70 read through a 4-pixel window at different origins.
TEST_F(MaskResampleTest, OriginMovesTheWindowAndClipBoundsIt) {
    Mask src(8, 1);
    for (int32_t x = 0; x < 8; ++x) src.at(x, 0) = BYTE(10 * x);
    const RECT whole{0, 0, 8, 1};
    struct Row {
        const char* name;
        MaskResampleFn fn;
        int32_t originX;
        const RECT* clip;
        std::vector<int> expected;  // kCanary where nothing is written
    };
    // At half a pixel in, the first centre falls midway between 0 and 10, giving 5. At six pixels
    // in, the third output pixel would read x = 8, which the exclusive right edge shuts out. The
    // last row has a null clip, so the limit is the mapped width of 4: x = 4 is not read although
    // the mask holds 40 there.
    const Row rows[] = {
        {"two pixels in", &Velmora::ResampleMaskFast, 2 * kOne, &whole, {20, 30, 40, 50}},
        {"two pixels in", &Velmora::ResampleMask, 2 * kOne, &whole, {20, 30, 40, 50}},
        {"two pixels in", &Velmora::ResampleMaskHQ, 2 * kOne, &whole, {20, 30, 40, 50}},
        {"half a pixel in", &Velmora::ResampleMask, kOne / 2, &whole, {5, 15, 25, 35}},
        {"one pixel before, no clip", &Velmora::ResampleMask, -kOne, nullptr, {kCanary, 0, 10, 20}},
        {"six pixels in, past the end",
         &Velmora::ResampleMask,
         6 * kOne,
         &whole,
         {60, 70, kCanary, kCanary}},
        {"past the end of the default clip",
         &Velmora::ResampleMaskFast,
         kOne,
         nullptr,
         {10, 20, 30, kCanary}},
    };
    for (const Row& row : rows) {
        Mask dst(4, 1);
        // Four mapped pixels onto four output pixels is a scale of one, so only the origin and the
        // clip shape the result.
        ASSERT_EQ(Run(row.fn, dst, src, 4, 1, row.originX, 0, row.clip), S_OK) << row.name;
        EXPECT_EQ(std::vector<int>(dst.bytes.begin(), dst.bytes.end()), row.expected) << row.name;
    }
}

// A 4 x 2 mask fitted inside a 4 x 4 layer: the fitted square starts a row above the mask,
// so the layer's first and last rows lie outside it and stay as they were.
TEST_F(MaskResampleTest, ClipLeavesTheRowsBeyondTheMaskUnwritten) {
    const Mask src(4, 2, 0, 200);
    // The mapped height is 4 but the mask has 2 rows, so this clip is what keeps reads within its
    // 8 bytes.
    const RECT clip{0, 0, 4, 2};
    for (const Resampler& r : kResamplers) {
        Mask dst(4, 4, 0, 0);
        // With an origin of -1 in y, output row y reads mask row y - 1, so rows 1 and 2 land on
        // the mask while rows 0 and 3 miss it.
        ASSERT_EQ(Run(r.fn, dst, src, 4, 4, 0, -kOne, &clip), S_OK) << r.name;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(dst.at(x, y), y == 1 || y == 2 ? 200 : 0) << r.name << " row " << y;
    }
    // A clip narrower than the mask leaves the columns outside it alone too.
    const RECT middle{1, 0, 3, 2};
    Mask dst(4, 4, 0, 0);
    ASSERT_EQ(Run(&Velmora::ResampleMask, dst, src, 4, 4, 0, -kOne, &middle), S_OK);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool inside = (y == 1 || y == 2) && (x == 1 || x == 2);
            EXPECT_EQ(dst.at(x, y), inside ? 200 : 0) << x << "," << y;
        }
}

// Reductions, enlargements and far origins over an exact-size mask whose clip is all of
// it: the sanitizer build checks that every tap stays inside.
TEST_F(MaskResampleTest, ReadsStayInsideTheClip) {
    const Mask src = NoiseMask(31, 17, 0, 3);
    const RECT clip{0, 0, 31, 17};
    struct Row {
        int32_t dstW, dstH, mappedW, mappedH, originX, originY;
    };
    // The fourth row spans x from 20 to 82 and so runs far past the right edge at 31. The last one
    // magnifies a single pixel's width from 30.5 to 31.5, crossing that edge halfway through the
    // output.
    const Row rows[] = {
        {5, 3, 31, 17, 0, 0},
        {200, 90, 31, 17, 0, 0},
        {40, 40, 31, 17, -7 * kOne, 3},
        {40, 40, 62, 34, 20 * kOne + 5, -kOne / 3},
        {9, 9, 3, 3, 29 * kOne, 15 * kOne},
        {64, 64, 1, 1, 30 * kOne + kOne / 2, 0},
    };
    for (const Row& row : rows)
        for (const Resampler& r : kResamplers) {
            Mask dst(row.dstW, row.dstH);
            // Only the return code is compared; the pixel values are not looked at here.
            EXPECT_EQ(
                Run(r.fn, dst, src, row.mappedW, row.mappedH, row.originX, row.originY, &clip),
                S_OK)
                << r.name;
        }
}

// The arguments of one call; each case spoils one of a valid set.
struct MaskArgs {
    BYTE* dst;
    int32_t dstW, dstH, dstPitch;
    const BYTE* src;
    int32_t srcW, srcH, srcPitch;
    RECT clip;
    bool useClip;
};

// spoil edits a fresh set of valid arguments in place, so a refusal can be put down to that one
// change.
struct MaskCase {
    const char* name;
    std::function<void(MaskArgs&)> spoil;
};

TEST_F(MaskResampleTest, BadArgumentsAreRefusedAndNothingIsWritten) {
    const std::vector<MaskCase> cases = {
        {"null dst", [](MaskArgs& a) { a.dst = nullptr; }},
        {"null src", [](MaskArgs& a) { a.src = nullptr; }},
        {"zero dst width", [](MaskArgs& a) { a.dstW = 0; }},
        {"negative dst height", [](MaskArgs& a) { a.dstH = -2; }},
        {"zero src width", [](MaskArgs& a) { a.srcW = 0; }},
        {"negative src height", [](MaskArgs& a) { a.srcH = -1; }},
        {"dst pitch short by a byte", [](MaskArgs& a) { a.dstPitch = a.dstW - 1; }},
        {"src pitch short of the clip", [](MaskArgs& a) { a.srcPitch = 5; }},
        {"empty clip", [](MaskArgs& a) { a.clip.right = a.clip.left; }},
        {"upside-down clip",
         [](MaskArgs& a) {
             a.clip = {0, 4, 6, 1};
         }},
        {"clip wider than 32 bits",
         [](MaskArgs& a) {
             // The width would be 2^32 - 1, which overflows a 32-bit subtraction of left from
             // right.
             a.clip = {INT32_MIN, 0, INT32_MAX, 1};
         }},
        {"clip before the address space",
         [](MaskArgs& a) {
             // Starting 64 bytes before address 16 would wrap below zero. The pointer is made up,
             // so the call has to refuse before reading through it.
             a.src = reinterpret_cast<const BYTE*>(uintptr_t{16});
             a.clip = {-64, 0, 1, 1};
         }},
        {"dst overlapping the clip", [](MaskArgs& a) { a.src = a.dst + 2; }},
        {"default clip overlapping dst",
         [](MaskArgs& a) {
             // Without a clip the source area is 6 x 5 at pitch 6, 30 bytes. Starting 16 bytes
             // into the 40-byte destination, it shares bytes 16 to 39 with it.
             a.useClip = false;
             a.src = a.dst + a.dstPitch * 2;
         }},
    };
    std::vector<BYTE> srcBytes(6 * 5, 9);
    for (const MaskCase& c : cases)
        for (const Resampler& r : kResamplers) {
            std::vector<BYTE> dstBytes(8 * 5, kCanary);
            // Rebuilt for each case and resampler, so neither a spoiled argument nor a written
            // byte carries over to the next call.
            MaskArgs a{dstBytes.data(), 8, 5, 8, srcBytes.data(), 6, 5, 6, {0, 0, 6, 5}, true};
            c.spoil(a);
            EXPECT_EQ((velmora().*r.fn)(a.dst, a.dstW, a.dstH, a.dstPitch, a.src, a.srcW, a.srcH,
                                        a.srcPitch, 0, 0, a.useClip ? &a.clip : nullptr),
                      E_INVALIDARG)
                << r.name << ": " << c.name;
            // Catches a resampler that writes some pixels before it returns the error.
            EXPECT_EQ(dstBytes, std::vector<BYTE>(8 * 5, kCanary)) << r.name << ": " << c.name;
        }
}

}  // namespace

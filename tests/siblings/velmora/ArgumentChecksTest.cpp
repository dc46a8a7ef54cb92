// Every operation rejects bad arguments with an error and writes nothing: canary bytes
// around and inside the target stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

// Calls the image operations with one valid set of arguments after another, each spoiled in one
// respect, and checks both the error code and that the buffers kept their bytes. Most tests share
// a pattern: a struct holds the arguments of a call, a table pairs a name with a function that
// spoils them, and a loop builds fresh buffers and arguments, applies the spoiler and makes the
// call. Because the arguments are rebuilt for each case, one spoiled value cannot hide behind
// another. The canary value fills the memory that must stay unwritten.
constexpr BYTE kCanary = 0x5C;
constexpr int32_t kHuge = 1 << 30;  // 4 * kHuge wraps to 0 in 32 bits

// The arguments of one resize call; each case spoils one of a valid set.
struct ResizeArgs {
    // Plain pointers and numbers, not a TestPicture, so that a case can describe memory that does
    // not match the real buffers.
    BYTE* dst;
    int32_t dstW, dstH, dstPitch;
    const BYTE* src;
    int32_t srcW, srcH, srcPitch;
    uint32_t forceOpaque;
};

// The spoiler changes the arguments in place and may read the valid ones, as the pitch cases do to
// land just below the limit. The name is printed when a check fails.
struct ResizeCase {
    const char* name;
    std::function<void(ResizeArgs&)> spoil;
};

// The table is built on the first call and then shared, since both resize operations have to
// refuse the same arguments.
const std::vector<ResizeCase>& ResizeCases() {
    static const std::vector<ResizeCase> cases = {
        {"null dst", [](ResizeArgs& a) { a.dst = nullptr; }},
        {"null src", [](ResizeArgs& a) { a.src = nullptr; }},
        {"zero dst width", [](ResizeArgs& a) { a.dstW = 0; }},
        {"negative dst width", [](ResizeArgs& a) { a.dstW = -3; }},
        {"zero dst height", [](ResizeArgs& a) { a.dstH = 0; }},
        {"zero src width", [](ResizeArgs& a) { a.srcW = 0; }},
        {"negative src height", [](ResizeArgs& a) { a.srcH = -1; }},
        {"dst pitch short by a byte", [](ResizeArgs& a) { a.dstPitch = a.dstW * 4 - 1; }},
        {"src pitch short by a pixel", [](ResizeArgs& a) { a.srcPitch = a.srcW * 4 - 4; }},
        {"negative dst pitch", [](ResizeArgs& a) { a.dstPitch = -a.dstPitch; }},
        {"width whose row overflows 32 bits",
         [](ResizeArgs& a) {
             // A row of 2^30 pixels takes 2^32 bytes, which is 0 in 32 bits. A pitch of 0 would
             // then pass a check done in 32-bit arithmetic, so the case demands that the row size
             // is computed in a wider type.
             a.dstW = kHuge;
             a.dstPitch = 0;
         }},
        {"forceOpaque neither 0 nor 1", [](ResizeArgs& a) { a.forceOpaque = 2; }},
        {"dst overlapping src", [](ResizeArgs& a) { a.src = a.dst + 4; }},
    };
    return cases;
}

class ArgumentChecksTest : public VelmoraTest {};

TEST_F(ArgumentChecksTest, ResizesRejectBadArgumentsAndWriteNothing) {
    for (bool reduce : {false, true})
        for (const ResizeCase& c : ResizeCases()) {
            // The target is 6 x 4 and the source 12 x 8, an exact halving, so the same unspoiled
            // set can serve both the general resize and the reducing one.
            TestPicture dst(6, 4, 8);
            std::fill(dst.bytes.begin(), dst.bytes.end(), kCanary);
            TestPicture src(12, 8, 4);
            src.Fill(0x11223344u);
            // The source is compared with this copy afterwards, so a stray write into it is
            // noticed as well as one into the target.
            const std::vector<BYTE> srcBefore = src.bytes;
            ResizeArgs a{dst.data(), 6, 4, dst.pitch, src.data(), 12, 8, src.pitch, 0};
            // From here the arguments may describe memory that does not exist, such as a row of
            // 2^30 pixels. The call has to refuse them before it touches a pixel.
            c.spoil(a);
            const HRESULT hr =
                reduce ? velmora().ResampleReduce(a.dst, a.dstW, a.dstH, a.dstPitch, a.src, a.srcW,
                                                  a.srcH, a.srcPitch, a.forceOpaque)
                       : velmora().Resample(a.dst, a.dstW, a.dstH, a.dstPitch, a.src, a.srcW,
                                            a.srcH, a.srcPitch, a.forceOpaque);
            // Null pixel pointers count as invalid arguments here, unlike the null result pointers
            // of RgbToYuv, which give E_POINTER.
            EXPECT_EQ(hr, E_INVALIDARG) << c.name << (reduce ? " (reduce)" : "");
            EXPECT_EQ(dst.bytes, std::vector<BYTE>(dst.bytes.size(), kCanary)) << c.name;
            EXPECT_EQ(src.bytes, srcBefore) << c.name;
        }
}

// One width and height serve both sides, as the conversion does not scale; only the pitches can
// differ.
struct ConvertArgs {
    const BYTE* src;
    int32_t width, height, srcPitch;
    BYTE* dst;
    int32_t dstPitch;
};

struct ConvertCase {
    const char* name;
    std::function<void(ConvertArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, ConvertToAyuvRejectsBadArgumentsAndWritesNothing) {
    const ConvertCase cases[] = {
        {"null src", [](ConvertArgs& a) { a.src = nullptr; }},
        {"null dst", [](ConvertArgs& a) { a.dst = nullptr; }},
        {"zero width", [](ConvertArgs& a) { a.width = 0; }},
        {"negative height", [](ConvertArgs& a) { a.height = -2; }},
        {"src pitch short", [](ConvertArgs& a) { a.srcPitch = a.width * 4 - 1; }},
        {"dst pitch short", [](ConvertArgs& a) { a.dstPitch = 0; }},
        {"width whose row overflows 32 bits",
         [](ConvertArgs& a) {
             // Both pitches must be spoiled along with the width. With either left at its real
             // value, a 32-bit check would still see it as large enough, but the case is meant to
             // put both at the wrapped row size of 0.
             a.width = kHuge;
             a.srcPitch = 0;
             a.dstPitch = 0;
         }},
        {"dst a pixel into src", [](ConvertArgs& a) { a.dst = const_cast<BYTE*>(a.src) + 4; }},
        {"same start, other pitch",
         [](ConvertArgs& a) {
             // Row 0 of both pictures coincides, but row 1 of the target starts 4 bytes before row
             // 1 of the source and row 2 starts 8 bytes before. Writing one row could therefore
             // overwrite source pixels of another.
             a.dst = const_cast<BYTE*>(a.src);
             a.dstPitch = a.srcPitch - 4;
         }},
    };
    for (const ConvertCase& c : cases) {
        TestPicture picture(5, 3, 8);
        // The source holds the canary too, because two cases aim the target into it and a write
        // there must show.
        std::fill(picture.bytes.begin(), picture.bytes.end(), kCanary);
        TestPicture dst(5, 3, 8);
        std::fill(dst.bytes.begin(), dst.bytes.end(), kCanary);
        ConvertArgs a{picture.data(), 5, 3, picture.pitch, dst.data(), dst.pitch};
        c.spoil(a);
        EXPECT_EQ(velmora().ConvertToAyuv(a.src, a.width, a.height, a.srcPitch, a.dst, a.dstPitch),
                  E_INVALIDARG)
            << c.name;
        EXPECT_EQ(picture.bytes, std::vector<BYTE>(picture.bytes.size(), kCanary)) << c.name;
        EXPECT_EQ(dst.bytes, std::vector<BYTE>(dst.bytes.size(), kCanary)) << c.name;
    }
}

// firstPixel and paddedStart point into the same block: paddedStart at its first byte, firstPixel
// one row down and one pixel in, past the border ring.
struct EdgeArgs {
    BYTE* firstPixel;
    int32_t width, height, pitch;
    BYTE* paddedStart;
    uint32_t mode, bytesPerPixel;
};

struct EdgeCase {
    const char* name;
    std::function<void(EdgeArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, PrepareEdgesRejectsBadArgumentsAndWritesNothing) {
    // Mode 2 is spoiled only together with a pixel size of 1, so the case is about the
    // combination. Modes 0 and 3 are refused with the valid size of 4.
    const EdgeCase cases[] = {
        {"mode 0", [](EdgeArgs& a) { a.mode = 0; }},
        {"mode 3", [](EdgeArgs& a) { a.mode = 3; }},
        {"mode 2 on a mask", [](EdgeArgs& a) { a.mode = 2, a.bytesPerPixel = 1; }},
        {"pitch one pixel short of the ring", [](EdgeArgs& a) { a.pitch -= 4; }},
        {"no pixel size", [](EdgeArgs& a) { a.bytesPerPixel = 0; }},
        {"2 bytes per pixel", [](EdgeArgs& a) { a.bytesPerPixel = 2; }},
        {"3 bytes per pixel", [](EdgeArgs& a) { a.bytesPerPixel = 3; }},
        {"null first pixel", [](EdgeArgs& a) { a.firstPixel = nullptr; }},
        {"null padded start", [](EdgeArgs& a) { a.paddedStart = nullptr; }},
        {"zero width", [](EdgeArgs& a) { a.width = 0; }},
        {"negative height", [](EdgeArgs& a) { a.height = -1; }},
        {"ring a byte before the block", [](EdgeArgs& a) { a.paddedStart += 1; }},
        {"first pixel on the border row", [](EdgeArgs& a) { a.firstPixel = a.paddedStart + 4; }},
    };
    // The stride is 3 * 4 + 8 = 20 bytes, room for three pixels and one border pixel on either
    // side. Taking 4 away leaves 16, too little for the ring.
    const int32_t w = 3, h = 2, stride = w * 4 + 8;
    for (const EdgeCase& c : cases) {
        // Two rows are added for the border above and below, giving 20 * 4 = 80 bytes.
        std::vector<BYTE> block(size_t(stride) * (h + 2), kCanary);
        // The first pixel sits at byte 20 + 4 = 24, so the ring around it starts exactly at the
        // block's first byte. Moving paddedStart up by one byte puts the ring's first corner
        // outside the block, and a first pixel at byte 4 has no border row above it.
        EdgeArgs a{block.data() + stride + 4, w, h, stride, block.data(), 1, 4};
        c.spoil(a);
        EXPECT_EQ(velmora().PrepareEdges(a.firstPixel, a.width, a.height, a.pitch, a.paddedStart,
                                         a.mode, a.bytesPerPixel),
                  E_INVALIDARG)
            << c.name;
        EXPECT_EQ(block, std::vector<BYTE>(block.size(), kCanary)) << c.name;
    }
}

// Each round withholds one result pointer and passes the other two, which must not be written
// either. A null result pointer gives E_POINTER, where bad pixel arguments elsewhere give
// E_INVALIDARG.
TEST_F(ArgumentChecksTest, RgbToYuvNeedsAllThreeResultPointers) {
    for (int missing = 0; missing < 3; ++missing) {
        // The preset value makes a partial result visible: a call that stored one component before
        // finding the null pointer would change it.
        int32_t out[3] = {-7, -7, -7};
        int32_t* y = missing == 0 ? nullptr : &out[0];
        int32_t* u = missing == 1 ? nullptr : &out[1];
        int32_t* v = missing == 2 ? nullptr : &out[2];
        EXPECT_EQ(velmora().RgbToYuv(10, 20, 30, y, u, v), E_POINTER) << missing;
        for (int32_t value : out) EXPECT_EQ(value, -7) << missing;
    }
}

struct BlendArgs {
    BYTE* dst;
    const BYTE* src;
    int32_t w, h, dstPitch, srcPitch;
    uint32_t layout, flipV;
    // Both factors have to be finite; the cases spoil one with NaN and the other with infinity, so
    // each is checked by itself.
    float firstRow, lastRow;
};

struct BlendCase {
    const char* name;
    std::function<void(BlendArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, BlendsRejectBadArgumentsAndWriteNothing) {
    const BlendCase cases[] = {
        {"null dst", [](BlendArgs& a) { a.dst = nullptr; }},
        {"null src", [](BlendArgs& a) { a.src = nullptr; }},
        {"zero width", [](BlendArgs& a) { a.w = 0; }},
        {"negative height", [](BlendArgs& a) { a.h = -1; }},
        {"dst pitch short", [](BlendArgs& a) { a.dstPitch = a.w * 4 - 1; }},
        {"src pitch short", [](BlendArgs& a) { a.srcPitch = 4; }},
        {"width whose row overflows 32 bits",
         [](BlendArgs& a) {
             // Both pitches become 0, the value the row size of 2^32 bytes wraps to, so neither
             // side's check may be done in 32 bits.
             a.w = kHuge;
             a.dstPitch = a.srcPitch = 0;
         }},
        {"src overlapping dst", [](BlendArgs& a) { a.src = a.dst + 4; }},
        {"flipV 2", [](BlendArgs& a) { a.flipV = 2; }},
        {"layout 0", [](BlendArgs& a) { a.layout = 0; }},
        {"layout 3", [](BlendArgs& a) { a.layout = 3; }},
        {"first row factor NaN", [](BlendArgs& a) { a.firstRow = std::nanf(""); }},
        {"last row factor infinite", [](BlendArgs& a) { a.lastRow = INFINITY; }},
    };
    // The list compiles only while the three methods have the same signature, which is also what
    // lets one table of cases serve them all.
    const auto variants = {&Velmora::BlendRect, &Velmora::BlendRectUseSourceAlpha,
                           &Velmora::BlendRectSource};
    for (auto blend : variants)
        for (const BlendCase& c : cases) {
            TestPicture dst(5, 3, 8);
            std::fill(dst.bytes.begin(), dst.bytes.end(), kCanary);
            TestPicture src(5, 3, 4);
            src.Fill(0xFF112233u);
            BlendArgs a{dst.data(), src.data(),   5, 3,   dst.pitch,
                        src.pitch,  kVelmoraBgra, 0, 1.f, 1.f};
            c.spoil(a);
            // The inner parentheses are required, as a call binds tighter than the member pointer
            // operator.
            EXPECT_EQ((velmora().*blend)(a.dst, a.src, a.w, a.h, a.dstPitch, a.srcPitch, 255, 0,
                                         a.layout, a.flipV, a.firstRow, a.lastRow),
                      E_INVALIDARG)
                << c.name;
            EXPECT_EQ(dst.bytes, std::vector<BYTE>(dst.bytes.size(), kCanary)) << c.name;
        }
}

struct SubpixelArgs {
    BYTE* dst;
    int32_t dstW, dstH, dstPitch;
    const BYTE* src;
    int32_t srcW, srcH, srcPitch;
    // Position x and y, then width and height, in pixels that may be fractional. Being an array
    // inside the struct it cannot be null, so the null rectangle is tested separately at the end.
    float rect[4];
    uint32_t layout, variant;
};

struct SubpixelCase {
    const char* name;
    std::function<void(SubpixelArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, SubpixelBlendsRejectBadArgumentsAndWriteNothing) {
    // Positions must be finite and also small enough to keep their fractions. Near 1e9
    // neighbouring float values are 64 apart, so such a position cannot even name a single pixel.
    const SubpixelCase cases[] = {
        {"null dst", [](SubpixelArgs& a) { a.dst = nullptr; }},
        {"null src", [](SubpixelArgs& a) { a.src = nullptr; }},
        {"zero dst width", [](SubpixelArgs& a) { a.dstW = 0; }},
        {"negative src height", [](SubpixelArgs& a) { a.srcH = -4; }},
        {"src pitch short", [](SubpixelArgs& a) { a.srcPitch = 3; }},
        {"src overlapping dst", [](SubpixelArgs& a) { a.src = a.dst + 8; }},
        {"NaN position", [](SubpixelArgs& a) { a.rect[0] = std::nanf(""); }},
        {"infinite position", [](SubpixelArgs& a) { a.rect[1] = -INFINITY; }},
        {"position beyond float pixels", [](SubpixelArgs& a) { a.rect[0] = 1e9f; }},
        {"zero width", [](SubpixelArgs& a) { a.rect[2] = 0.f; }},
        {"negative height", [](SubpixelArgs& a) { a.rect[3] = -1.f; }},
        {"layout 0", [](SubpixelArgs& a) { a.layout = 0; }},
        {"variant 2", [](SubpixelArgs& a) { a.variant = 2; }},
    };
    for (bool sourceForm : {false, true})
        for (const SubpixelCase& c : cases) {
            // The source form takes no variant, so this spoiler would leave its call valid and the
            // expected error would not come. The name is turned into a string because comparing
            // two char pointers would compare addresses.
            if (sourceForm && std::string(c.name) == "variant 2") continue;
            TestPicture dst(6, 4, 8);
            std::fill(dst.bytes.begin(), dst.bytes.end(), kCanary);
            TestPicture src(3, 2);
            src.Fill(0xFF112233u);
            SubpixelArgs a{
                dst.data(),   6, 4, dst.pitch, src.data(), 3, 2, src.pitch, {1.5f, 0.5f, 3.f, 2.f},
                kVelmoraBgra, 1};
            c.spoil(a);
            const HRESULT hr =
                sourceForm ? velmora().BlendRectSubpixelSource(a.dst, a.dstW, a.dstH, a.dstPitch,
                                                               a.src, a.srcW, a.srcH, a.srcPitch,
                                                               a.rect, 255, 0, a.layout, nullptr)
                           : velmora().BlendRectSubpixel(a.dst, a.dstW, a.dstH, a.dstPitch, a.src,
                                                         a.srcW, a.srcH, a.srcPitch, a.rect, 255, 0,
                                                         a.layout, a.variant, nullptr);
            EXPECT_EQ(hr, E_INVALIDARG) << c.name;
            EXPECT_EQ(dst.bytes, std::vector<BYTE>(dst.bytes.size(), kCanary)) << c.name;
        }
    TestPicture dst(6, 4), src(3, 2);
    // The rest of this call is a valid set, so the null rectangle is the one reason for the error.
    EXPECT_EQ(velmora().BlendRectSubpixel(dst.data(), 6, 4, dst.pitch, src.data(), 3, 2, src.pitch,
                                          nullptr, 255, 0, kVelmoraBgra, 1, nullptr),
              E_INVALIDARG);
}

// The pitch is in bytes while w is in pixels, and the struct does not carry the pixel size; the
// test loop supplies it for each operation.
struct BlurArgs {
    BYTE* pixels;
    int32_t w, h, pitch;
    float radius;
};

struct BlurCase {
    const char* name;
    std::function<void(BlurArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, BlursRejectBadArgumentsAndWriteNothing) {
    const BlurCase cases[] = {
        {"null pixels", [](BlurArgs& a) { a.pixels = nullptr; }},
        {"zero width", [](BlurArgs& a) { a.w = 0; }},
        {"negative height", [](BlurArgs& a) { a.h = -2; }},
        {"pitch short", [](BlurArgs& a) { a.pitch = a.w - 1; }},
        {"NaN radius", [](BlurArgs& a) { a.radius = std::nanf(""); }},
        {"radius beyond the bound", [](BlurArgs& a) { a.radius = 1e6f; }},
        {"infinite radius", [](BlurArgs& a) { a.radius = INFINITY; }},
    };
    using BlurFn = HRESULT (Velmora::*)(BYTE*, int32_t, int32_t, int32_t, float) noexcept;
    // Each blur is paired with its bytes per pixel, from which the loop works out a valid pitch:
    // four for the image blurs and one for the mask blur.
    const std::pair<BlurFn, int32_t> blurs[] = {
        {&Velmora::BlurImage, 4}, {&Velmora::BlurImageFast, 4}, {&Velmora::BlurMask, 1}};
    for (const auto& [blur, bytesPerPixel] : blurs)
        for (const BlurCase& c : cases) {
            // Sized for the larger format: at four bytes a pixel the pitch is 24, and four rows
            // take 96 of the 120 bytes. A mask uses only the first 24, but the whole block is
            // compared.
            std::vector<BYTE> block(6 * 4 * 5, kCanary);
            BlurArgs a{block.data(), 5, 4, 6 * bytesPerPixel, 3.f};
            // The short pitch is w - 1 = 4, which is below the five bytes a mask row needs and so
            // also below the 20 of an image row.
            c.spoil(a);
            EXPECT_EQ((velmora().*blur)(a.pixels, a.w, a.h, a.pitch, a.radius), E_INVALIDARG)
                << c.name << " (" << bytesPerPixel << " bytes a pixel)";
            EXPECT_EQ(block, std::vector<BYTE>(block.size(), kCanary)) << c.name;
        }
    // Four-byte pixels need four bytes of pitch each.
    std::vector<BYTE> block(64, kCanary);
    // Four pixels need 16 bytes, so 15 is one short. It is still more than the width of 4, so a
    // check that compared the pitch with the pixel count would let it through, which the table's
    // short pitch does not test.
    EXPECT_EQ(velmora().BlurImage(block.data(), 4, 2, 15, 2.f), E_INVALIDARG);
}

TEST_F(ArgumentChecksTest, RgbToYuv4NeedsItsPixelsAndAllThreeResultArrays) {
    // Four pixels of four bytes each.
    const BYTE pixels[16] = {};
    int32_t y[4] = {-7, -7, -7, -7}, u[4] = {-7, -7, -7, -7}, v[4] = {-7, -7, -7, -7};
    // Missing input pixels give E_INVALIDARG, while a missing result array gives E_POINTER; the
    // two kinds of null must stay distinct.
    EXPECT_EQ(velmora().RgbToYuv4(nullptr, y, u, v), E_INVALIDARG);
    EXPECT_EQ(velmora().RgbToYuv4(pixels, nullptr, u, v), E_POINTER);
    EXPECT_EQ(velmora().RgbToYuv4(pixels, y, nullptr, v), E_POINTER);
    EXPECT_EQ(velmora().RgbToYuv4(pixels, y, u, nullptr), E_POINTER);
    // The arrays are not reset between the four calls, so this check after them covers them
    // together. Untouched entries add up to 3 * -7 = -21.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(y[i] + u[i] + v[i], -21);
}

TEST_F(ArgumentChecksTest, MotionBlurRefusesAnEmptyImageAndAMissingVector) {
    // Value initialisation leaves the image without pixels or size. Both calls get it together
    // with a null vector, so the error must come whichever of the two is looked at first.
    VelmoraImage image{};
    int32_t ox = 0, oy = 0;
    Velmora& m = velmora();
    EXPECT_EQ(m.GetMotionBlurBounds(&image, &image, nullptr, &ox, &oy), E_INVALIDARG);
    EXPECT_EQ(m.DrawMotionBlur(&image, &image, nullptr), E_INVALIDARG);
}

struct FitArgs {
    BYTE* dst;
    int32_t dstW, dstH, dstPitch;
    // Width and height of the fitted picture, which must lie within the target: 5 is refused on a
    // target 4 pixels wide.
    const float* target;
    float outputAspect;
    const BYTE* src;
    int32_t srcW, srcH, srcPitch;
    // Left, top, right and bottom edges in source pixels. Equal left and right edges make the
    // region empty, and one from 5 to 7 lies wholly outside a source 3 pixels wide.
    const float* region;
    float sourceAspect;
    uint32_t workingMode, quality, stretchMode, alphaNeeded, isSource;
};

TEST_F(ArgumentChecksTest, ResampleImageRejectsBadArgumentsAndWritesNothing) {
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // These are static so that the spoilers can use them without capturing and can store pointers
    // to them. The spoiler that needs the local memory block has to capture it.
    static const float kTarget[2] = {4.f, 2.f}, kTooWide[2] = {5.f, 2.f},
                       kNanTarget[2] = {nan, 2.f};
    static const float kRegion[4] = {0.f, 0.f, 3.f, 2.f}, kEmpty[4] = {2.f, 0.f, 2.f, 2.f},
                       kOutside[4] = {5.f, 0.f, 7.f, 2.f}, kNanRegion[4] = {0.f, nan, 3.f, 2.f};
    // Source and target share one block, so a single comparison covers both and the gap between
    // them. The target takes bytes 0 to 31 and the source bytes 128 to 151; a source moved to byte
    // 8 overlaps the target.
    std::vector<BYTE> memory(256, kCanary);
    const std::function<void(FitArgs&)> spoils[] = {
        [](FitArgs& a) { a.dst = nullptr; },
        [](FitArgs& a) { a.src = nullptr; },
        [](FitArgs& a) { a.target = nullptr; },
        [](FitArgs& a) { a.region = nullptr; },
        [](FitArgs& a) { a.target = kTooWide; },
        [](FitArgs& a) { a.target = kNanTarget; },
        [](FitArgs& a) { a.region = kEmpty; },
        [](FitArgs& a) { a.region = kOutside; },
        [](FitArgs& a) { a.region = kNanRegion; },
        [](FitArgs& a) { a.outputAspect = 0.f; },
        [](FitArgs& a) { a.sourceAspect = nan; },
        [](FitArgs& a) { a.quality = 4; },
        [](FitArgs& a) { a.stretchMode = 4; },
        [](FitArgs& a) { a.alphaNeeded = 2; },
        [](FitArgs& a) { a.isSource = 2; },
        [](FitArgs& a) { a.dstPitch = 12; },
        [&](FitArgs& a) { a.src = memory.data() + 8; },
    };
    int index = 0;
    for (const auto& spoil : spoils) {
        // Refilled for each case, so that a write made by one call is not reported again for the
        // next.
        std::fill(memory.begin(), memory.end(), kCanary);
        FitArgs a{memory.data(), 4, 2, 16, kTarget, 1.f, memory.data() + 128, 3, 2, 12, kRegion,
                  1.f,           0, 1, 0,  1,       1};
        spoil(a);
        EXPECT_EQ(velmora().ResampleImage(a.dst, a.dstW, a.dstH, a.dstPitch, a.target,
                                          a.outputAspect, a.src, a.srcW, a.srcH, a.srcPitch,
                                          a.region, a.sourceAspect, a.workingMode, a.quality,
                                          a.stretchMode, a.alphaNeeded, a.isSource),
                  E_INVALIDARG)
            << index;
        EXPECT_EQ(memory, std::vector<BYTE>(memory.size(), kCanary)) << index++;
    }
}

TEST_F(ArgumentChecksTest, TransformImageRejectsBadArgumentsAndWritesNothing) {
    std::vector<BYTE> memory(256, kCanary);
    BYTE* src = memory.data() + 128;
    BYTE* dst = memory.data();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row is a full set of arguments with one value spoiled. The valid set is src, dst, 16,
    // 1, 1, 15, 1, 1; sizes and source pitch are fixed in the call below.
    struct Case {
        const BYTE* src;
        BYTE* dst;
        int32_t dstPitch;
        float srcAspect, dstAspect, degrees;
        uint32_t quality, useAlpha;
    };
    // A target row of four pixels needs 16 bytes, so a pitch of 12 is short. In the last row the
    // source starts at byte 8, inside the 32 bytes of the target.
    const Case cases[] = {
        {nullptr, dst, 16, 1.f, 1.f, 15.f, 1, 1},
        {src, nullptr, 16, 1.f, 1.f, 15.f, 1, 1},
        {src, dst, 12, 1.f, 1.f, 15.f, 1, 1},
        {src, dst, 16, 0.f, 1.f, 15.f, 1, 1},
        {src, dst, 16, 1.f, nan, 15.f, 1, 1},
        {src, dst, 16, 1.f, 1.f, nan, 1, 1},
        {src, dst, 16, 1.f, 1.f, 15.f, 4, 1},
        {src, dst, 16, 1.f, 1.f, 15.f, 1, 2},
        {memory.data() + 8, dst, 16, 1.f, 1.f, 15.f, 1, 1},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The block is filled once, before the loop, so a write by one call would also fail the
        // comparisons of the cases after it; the first failure is the one to look at.
        EXPECT_EQ(velmora().TransformImage(c.src, 3, 2, 12, c.srcAspect, c.dst, 4, 2, c.dstPitch,
                                           c.dstAspect, c.quality, c.useAlpha, 1, c.degrees, 1),
                  E_INVALIDARG)
            << index;
        EXPECT_EQ(memory, std::vector<BYTE>(memory.size(), kCanary)) << index++;
    }
}

}  // namespace

// Every operation rejects bad arguments with an error and writes nothing: canary bytes
// around and inside the target stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

constexpr BYTE kCanary = 0x5C;
constexpr int32_t kHuge = 1 << 30;  // 4 * kHuge wraps to 0 in 32 bits

// The arguments of one resize call; each case spoils one of a valid set.
struct ResizeArgs {
    BYTE* dst;
    int32_t dstW, dstH, dstPitch;
    const BYTE* src;
    int32_t srcW, srcH, srcPitch;
    uint32_t forceOpaque;
};

struct ResizeCase {
    const char* name;
    std::function<void(ResizeArgs&)> spoil;
};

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
            TestPicture dst(6, 4, 8);
            std::fill(dst.bytes.begin(), dst.bytes.end(), kCanary);
            TestPicture src(12, 8, 4);
            src.Fill(0x11223344u);
            const std::vector<BYTE> srcBefore = src.bytes;
            ResizeArgs a{dst.data(), 6, 4, dst.pitch, src.data(), 12, 8, src.pitch, 0};
            c.spoil(a);
            const HRESULT hr =
                reduce ? velmora().ResampleReduce(a.dst, a.dstW, a.dstH, a.dstPitch, a.src, a.srcW,
                                                  a.srcH, a.srcPitch, a.forceOpaque)
                       : velmora().Resample(a.dst, a.dstW, a.dstH, a.dstPitch, a.src, a.srcW,
                                            a.srcH, a.srcPitch, a.forceOpaque);
            EXPECT_EQ(hr, E_INVALIDARG) << c.name << (reduce ? " (reduce)" : "");
            EXPECT_EQ(dst.bytes, std::vector<BYTE>(dst.bytes.size(), kCanary)) << c.name;
            EXPECT_EQ(src.bytes, srcBefore) << c.name;
        }
}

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
             a.width = kHuge;
             a.srcPitch = 0;
             a.dstPitch = 0;
         }},
        {"dst a pixel into src", [](ConvertArgs& a) { a.dst = const_cast<BYTE*>(a.src) + 4; }},
        {"same start, other pitch",
         [](ConvertArgs& a) {
             a.dst = const_cast<BYTE*>(a.src);
             a.dstPitch = a.srcPitch - 4;
         }},
    };
    for (const ConvertCase& c : cases) {
        TestPicture picture(5, 3, 8);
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

struct EdgeArgs {
    BYTE* firstPixel;
    int32_t width, height;
    BYTE* paddedStart;
    uint32_t mode, bytesPerPixel;
};

struct EdgeCase {
    const char* name;
    std::function<void(EdgeArgs&)> spoil;
};

TEST_F(ArgumentChecksTest, PrepareEdgesRejectsBadArgumentsAndWritesNothing) {
    const EdgeCase cases[] = {
        {"mode 0", [](EdgeArgs& a) { a.mode = 0; }},
        {"mode 2", [](EdgeArgs& a) { a.mode = 2; }},
        {"no pixel size", [](EdgeArgs& a) { a.bytesPerPixel = 0; }},
        {"2 bytes per pixel", [](EdgeArgs& a) { a.bytesPerPixel = 2; }},
        {"3 bytes per pixel", [](EdgeArgs& a) { a.bytesPerPixel = 3; }},
        {"null first pixel", [](EdgeArgs& a) { a.firstPixel = nullptr; }},
        {"null padded start", [](EdgeArgs& a) { a.paddedStart = nullptr; }},
        {"zero width", [](EdgeArgs& a) { a.width = 0; }},
        {"negative height", [](EdgeArgs& a) { a.height = -1; }},
        {"first pixel a byte off", [](EdgeArgs& a) { a.firstPixel += 1; }},
        {"first pixel on the border row", [](EdgeArgs& a) { a.firstPixel = a.paddedStart + 4; }},
        {"layout of 1-byte masks", [](EdgeArgs& a) { a.bytesPerPixel = 1; }},
    };
    const int32_t w = 3, h = 2, stride = w * 4 + 8;
    for (const EdgeCase& c : cases) {
        std::vector<BYTE> block(size_t(stride) * (h + 2), kCanary);
        EdgeArgs a{block.data() + stride + 4, w, h, block.data(), 1, 4};
        c.spoil(a);
        EXPECT_EQ(velmora().PrepareEdges(a.firstPixel, a.width, a.height, a.paddedStart, a.mode,
                                         a.bytesPerPixel),
                  E_INVALIDARG)
            << c.name;
        EXPECT_EQ(block, std::vector<BYTE>(block.size(), kCanary)) << c.name;
    }
}

TEST_F(ArgumentChecksTest, RgbToYuvNeedsAllThreeResultPointers) {
    for (int missing = 0; missing < 3; ++missing) {
        int32_t out[3] = {-7, -7, -7};
        int32_t* y = missing == 0 ? nullptr : &out[0];
        int32_t* u = missing == 1 ? nullptr : &out[1];
        int32_t* v = missing == 2 ? nullptr : &out[2];
        EXPECT_EQ(velmora().RgbToYuv(10, 20, 30, y, u, v), E_POINTER) << missing;
        for (int32_t value : out) EXPECT_EQ(value, -7) << missing;
    }
}

}  // namespace

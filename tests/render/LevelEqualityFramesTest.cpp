// The frames of the frame benchmark (bench/FrameSetups.h), each rendered with the image
// module's kernels at the plain level and at the AVX2 level: the vector kernels must give the
// very bytes of the plain ones on whole frames, through every road a frame takes (the cache
// blend, the sub-pixel blend, the turn, the shadow's blur, the border, motion blur). Three
// frames of each, one after another on the same engine, so that a kept layer is compared too.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bench/FrameSetups.h"
#include "siblings/velmora/CpuLevel.h"
#include "tests/render/LevelVelmora.h"
#include "tests/support/ByteCompare.h"

namespace {

using bench::FrameKind;

struct LevelCase {
    const char* name;
    FrameKind kind;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

constexpr int32_t kFrames = 3;
constexpr size_t kFrameBytes = size_t(bench::kFrameW) * bench::kFrameH * 4;

// An opaque picture with detail in every row and column, so that a kernel that reads a
// wrong neighbour or rounds differently changes bytes.
const std::vector<uint8_t>& Picture() {
    static const std::vector<uint8_t> picture = [] {
        std::vector<uint8_t> p(size_t(bench::kPictureW) * bench::kPictureH * 4);
        for (int32_t y = 0; y < bench::kPictureH; ++y)
            for (int32_t x = 0; x < bench::kPictureW; ++x) {
                uint8_t* px = &p[(size_t(y) * bench::kPictureW + x) * 4];
                px[0] = uint8_t(((x / 16 + y / 16) % 2) * 180 + x % 7);
                px[1] = uint8_t(y * 5 + x / 3);
                px[2] = uint8_t(x * 7 + y);
                px[3] = 255;
            }
        return p;
    }();
    return picture;
}

struct Rendered {
    HRESULT result = S_OK;
    std::vector<uint8_t> frames;  // kFrames frames, one after another
};

Rendered RenderAtLevel(FrameKind kind, int32_t level) {
    Rendered out;
    const bench::Engine engine = bench::MakeFrameEngine(kind, 1, Picture().data());
    if (!engine) {
        out.result = E_FAIL;
        return out;
    }
    LevelVelmora module(*static_cast<CPicture*>(engine.get()), level);
    // A background with detail, so that every blend mixes something.
    std::vector<uint8_t> frame(kFrameBytes);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = i % 4 == 3 ? 255 : uint8_t(i % 251);
    for (int32_t step = 0; step < kFrames; ++step) {
        out.result = engine->RenderFrame(frame.data(), bench::FrameTime(kind, step * 37));
        if (FAILED(out.result)) return out;
        // A frame that drew nothing would compare backgrounds only.
        RECT drawn{};
        engine->GetDrawnRect(&drawn);
        EXPECT_GE(drawn.right - drawn.left, bench::kPictureW) << "frame " << step;
        EXPECT_GE(drawn.bottom - drawn.top, bench::kPictureH) << "frame " << step;
        out.frames.insert(out.frames.end(), frame.begin(), frame.end());
    }
    return out;
}

class LevelEqualityFrames : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelEqualityFrames, Avx2KernelsGiveThePlainKernelsBytes) {
    if (velmora::CpuLevel() < velmora::kLevelAvx2)
        GTEST_SKIP() << "this processor has no AVX2: there are no vector kernels to compare";
    const Rendered plain = RenderAtLevel(GetParam().kind, velmora::kLevelPlain);
    ASSERT_EQ(plain.result, S_OK);
    const Rendered avx2 = RenderAtLevel(GetParam().kind, velmora::kLevelAvx2);
    ASSERT_EQ(avx2.result, S_OK);
    ASSERT_EQ(plain.frames.size(), kFrames * kFrameBytes);
    ASSERT_EQ(avx2.frames.size(), plain.frames.size());
    EXPECT_TRUE(EqualBytes(plain.frames.data(), avx2.frames.data(), plain.frames.size()));
}

INSTANTIATE_TEST_SUITE_P(FrameKinds, LevelEqualityFrames,
                         testing::Values(LevelCase{"Static", FrameKind::Static},
                                         LevelCase{"Moved", FrameKind::Moved},
                                         LevelCase{"Turned", FrameKind::Turned},
                                         LevelCase{"MotionBlurred", FrameKind::MotionBlurred}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

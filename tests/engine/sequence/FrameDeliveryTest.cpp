// Handing a frame to the host: a null target asks for the sizes, a target with those sizes
// receives the pixels (twice side by side for a flat sequence on a side-by-side output, in
// AYUV for a YUV output); other sizes copy nothing. The host-buffer record takes the
// delivered layout, so the pixels can come back as a host buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/sequence/SequenceEngine.h"

namespace {

struct Delivered {
    int32_t width = 0, height = 0, pitch = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * (pitch / 4) + x];
    }
};

// 4 frames of 4 x 2 pixels; t = 0.5 is frame 2.
class FrameDelivery : public ::testing::Test, protected SequenceEngine {
protected:
    void SetOutputModes(int32_t stereoOutputMode, uint32_t yuvFormat) {
        MetaOutput out{};
        ASSERT_EQ(engine->GetOutput(&out), S_OK);
        out.StereoOutputMode = stereoOutputMode;
        out.YUVFormat = yuvFormat;
        ASSERT_EQ(engine->SetOutput(&out), S_OK);
    }
    void SetS3DSourceMode(int32_t mode) {
        MetaSource source{};
        ASSERT_EQ(engine->GetSource(&source), S_OK);
        source.S3DSourceMode = mode;
        ASSERT_EQ(engine->SetSource(&source), S_OK);
    }
    // Both calls of the protocol.
    Delivered Deliver(float t) {
        Delivered d;
        EXPECT_EQ(engine->GetAnimationFrame(t, nullptr, &d.width, &d.height, &d.pitch), S_OK);
        d.pixels.assign(static_cast<size_t>(d.pitch / 4) * d.height, 0u);
        EXPECT_EQ(engine->GetAnimationFrame(t, reinterpret_cast<BYTE*>(d.pixels.data()), &d.width,
                                            &d.height, &d.pitch),
                  S_OK);
        return d;
    }
};

TEST_F(FrameDelivery, DecodedAndOnDemandFramesComeOutTheSame) {
    for (bool loaded : {false, true}) {
        if (loaded) {
            ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
        }
        const Delivered d = Deliver(0.5f);
        ASSERT_EQ(d.width, 4);
        ASSERT_EQ(d.height, 2);
        ASSERT_EQ(d.pitch, 16);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(d.At(x, y), FramePixel(2, x, y))
                    << x << ", " << y << " loaded " << loaded;
    }
}

struct StereoCase {
    const char* name;
    int32_t stereoOutputMode;
    int32_t s3dSourceMode;
    int32_t width;  // the frame is 4 pixels wide, twice when it is shown to both eyes
};

std::ostream& operator<<(std::ostream& os, const StereoCase& c) { return os << c.name; }

class FrameDeliveryStereo : public FrameDelivery,
                            public ::testing::WithParamInterface<StereoCase> {};

TEST_P(FrameDeliveryStereo, AFlatSequenceIsShownToBothEyes) {
    const StereoCase& c = GetParam();
    SetOutputModes(c.stereoOutputMode, 0);
    SetS3DSourceMode(c.s3dSourceMode);
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    const Delivered d = Deliver(0.5f);
    ASSERT_EQ(d.width, c.width);
    ASSERT_EQ(d.pitch, c.width * 4);
    ASSERT_EQ(d.height, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < c.width; ++x)
            EXPECT_EQ(d.At(x, y), FramePixel(2, x % 4, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Table, FrameDeliveryStereo,
                         ::testing::Values(StereoCase{"flat_output", 0, 0, 4},
                                           StereoCase{"left_eye_output", 1, 0, 4},
                                           StereoCase{"side_by_side_output", 3, 0, 8},
                                           StereoCase{"side_by_side_source", 3, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameDelivery, OtherSizesCopyNothing) {
    const uint32_t untouched = 0xABABABABu;
    struct Sizes {
        int32_t width, height, pitch;
    };
    for (const Sizes s : {Sizes{5, 2, 16}, Sizes{4, 1, 16}, Sizes{4, 2, 20}}) {
        std::vector<uint32_t> target(64, untouched);
        Sizes given = s;
        EXPECT_EQ(engine->GetAnimationFrame(0.5f, reinterpret_cast<BYTE*>(target.data()),
                                            &given.width, &given.height, &given.pitch),
                  E_INVALIDARG);
        EXPECT_EQ(target, std::vector<uint32_t>(64, untouched));
    }
}

TEST_F(FrameDelivery, AYuvOutputGetsAyuvPixels) {
    ASSERT_NE(p->Velmora, nullptr);
    SetOutputModes(0, 1);
    const Delivered d = Deliver(0.5f);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(d.At(x, y), Bgra(128, 128, 2, FramePixel(2, x, y) >> 24)) << x << ", " << y;
}

TEST_F(FrameDelivery, TheHostBufferRecordTakesTheDeliveredBuffer) {
    SetOutputModes(3, 0);
    uint32_t hostPixels[4] = {};
    const MetaBufferSource host{2, 2, reinterpret_cast<BYTE*>(hostPixels), 8, 1};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    int32_t w = 0, h = 0, pitch = 0;
    ASSERT_EQ(engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), S_OK);
    // A size query has no buffer to describe: the host's 2 x 2 buffer stays what the record
    // describes, so a host-buffer source still reads only those pixels.
    EXPECT_EQ(std::memcmp(&p->MainView.BufferSource, &host, sizeof host), 0);

    std::vector<uint32_t> delivered(static_cast<size_t>(pitch / 4) * h);
    ASSERT_EQ(
        engine->GetAnimationFrame(0.5f, reinterpret_cast<BYTE*>(delivered.data()), &w, &h, &pitch),
        S_OK);
    EXPECT_EQ(p->MainView.BufferSource.Width, 4);
    EXPECT_EQ(p->MainView.BufferSource.Height, 2);
    EXPECT_EQ(p->MainView.BufferSource.Stride, 32);
    EXPECT_EQ(p->MainView.BufferSource.FillAlpha, 0);
    EXPECT_EQ(p->MainView.BufferSource.Bits, reinterpret_cast<BYTE*>(delivered.data()));
}

TEST_F(FrameDelivery, AHostBufferSourceAfterASizeQueryReadsOnlyTheHostsPixels) {
    uint32_t hostPixels[4] = {Bgra(1, 2, 3, 255), Bgra(1, 2, 3, 255), Bgra(1, 2, 3, 255),
                              Bgra(1, 2, 3, 255)};
    const MetaBufferSource host{2, 2, reinterpret_cast<BYTE*>(hostPixels), 8, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    int32_t w = 0, h = 0, pitch = 0;
    ASSERT_EQ(engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), S_OK);
    MetaSource source{};
    ASSERT_EQ(engine->GetSource(&source), S_OK);
    source.Type = 3;
    ASSERT_EQ(engine->SetSource(&source), S_OK);
    // Under AddressSanitizer a record left at the frame's larger size reads past hostPixels.
    EXPECT_EQ(engine->PrepareSource(), S_OK);
}

TEST_F(FrameDelivery, AFailedOnDemandDecodeIsReturned) {
    decoder.FailToOpen(FrameName(2));
    int32_t w = 0, h = 0, pitch = 0;
    EXPECT_EQ(engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), E_FAIL);
}

}  // namespace

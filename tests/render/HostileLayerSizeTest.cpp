// Records a careless host or a hostile document can hold: a shadow offset that puts the
// shadow billions of pixels away, a shadow blur radius whose margin would size a layer past
// any block, and a picture sized far past the picture bound. Each frame returns its code and
// writes nothing it should not, on a frame fenced by inaccessible pages on either side.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/RecordDefaults.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/GuardedFrame.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;

struct ShadowFault {
    const char* name;
    float offsetX, offsetY;
    int32_t blurRadius;
    HRESULT expected;
    float centre = 0.5f;  // of the picture, as a fraction of the frame on both axes
};

std::ostream& operator<<(std::ostream& os, const ShadowFault& c) { return os << c.name; }

class ShadowFaults : public testing::TestWithParam<std::tuple<ShadowFault, bool>> {
protected:
    void SetUp() override {
        host_.assign(size_t(16) * 12, 0xFF2040C0u);
        const MetaBufferSource buffer{16, 12, reinterpret_cast<BYTE*>(host_.data()), 16 * 4, 1};
        ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 3;
        ASSERT_EQ(engine->SetSource(&source), S_OK);
        // Only the shadow is drawn, so a sound frame leaves every pixel as it was.
        MetaFace face = DefaultFace();
        face.Enable = 0;
        ASSERT_EQ(engine->SetFace(&face), S_OK);
    }
    EngineHandle engine;
    std::vector<uint32_t> host_;
};

TEST_P(ShadowFaults, ReturnTheirCodeAndLeaveTheFrame) {
    const auto& [fault, animated] = GetParam();
    MetaShadow shadow = DefaultShadow();
    shadow.EnableShape = 1;
    shadow.Alpha = 255;
    shadow.OffsetX = fault.offsetX;
    shadow.OffsetY = fault.offsetY;
    shadow.BlurRadius = fault.blurRadius;
    ASSERT_EQ(engine->SetShadow(&shadow), S_OK);
    // Keys place the picture at fractional positions, through the sub-pixel blend.
    MetaPosition pos;
    engine->GetPosition(&pos);
    pos.CenterX = pos.CenterY = fault.centre;
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    if (animated) {
        ASSERT_EQ(engine->AddMotionKeyframe(0.0f, &pos, AllTracksFlag, nullptr, nullptr, 0), S_OK);
    }
    for (GuardedFrame::Guard guard : {GuardedFrame::Guard::Before, GuardedFrame::Guard::After}) {
        GuardedFrame frame(kW, kH, kPitch, guard);
        FillPixels(frame.data(), kW, kH, kPitch);
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), fault.expected);
        EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}), 0);
    }
}

constexpr float kFar = 1e30f;
constexpr int32_t kHugeRadius = std::numeric_limits<int32_t>::max() / 8;

INSTANTIATE_TEST_SUITE_P(
    Table, ShadowFaults,
    testing::Combine(
        testing::Values(ShadowFault{"FarRight", kFar, 0.f, 0, S_OK},
                        ShadowFault{"FarLeft", -kFar, 0.f, 0, S_OK},
                        ShadowFault{"FarDown", 0.f, kFar, 0, S_OK},
                        ShadowFault{"FarUp", 0.f, -kFar, 0, S_OK},
                        // Past the 32-bit range by a little: the edge a narrowing would wrap.
                        ShadowFault{"JustPastTheInt32Range", 4e8f, 4e8f, 0, S_OK},
                        ShadowFault{"BlurredFarLeft", -kFar, -kFar, 3, S_OK},
                        // From a picture off the top left, far up or left goes below the
                        // 32-bit range even after the offset saturates.
                        ShadowFault{"OffTopLeftFarUp", 0.f, -kFar, 0, S_OK, -0.5f},
                        ShadowFault{"OffTopLeftFarLeft", -kFar, 0.f, 0, S_OK, -0.5f},
                        ShadowFault{"OffTopLeftFarUpLeft", -kFar, -kFar, 3, S_OK, -0.5f},
                        ShadowFault{"RadiusNearTwoToThe31", 0.f, 0.f, kHugeRadius, E_OUTOFMEMORY},
                        ShadowFault{"RadiusAtInt32Max", 0.f, 0.f,
                                    std::numeric_limits<int32_t>::max(), E_OUTOFMEMORY},
                        // A margin wider than half the largest picture side, whatever the face.
                        ShadowFault{"RadiusPastTheBound", 0.f, 0.f, 16385, E_OUTOFMEMORY}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Animated" : "Still");
    });

TEST_F(ShadowFaults, APictureSizedPastTheBoundIsRefusedBeforeAnyBlock) {
    MetaFace face = DefaultFace();
    ASSERT_EQ(engine->SetFace(&face), S_OK);
    MetaPosition pos;
    engine->GetPosition(&pos);
    for (const float size : {1e30f, 1e6f, 200.f}) {
        pos.Width = pos.Height = size;
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        for (GuardedFrame::Guard guard :
             {GuardedFrame::Guard::Before, GuardedFrame::Guard::After}) {
            GuardedFrame frame(kW, kH, kPitch, guard);
            FillPixels(frame.data(), kW, kH, kPitch);
            EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), E_FAIL) << size;
            EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}), 0);
        }
    }
}

}  // namespace

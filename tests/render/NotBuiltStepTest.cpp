// A picture whose frame needs a step that is not built yet is refused with E_NOTIMPL, and the
// host's frame is left as it was: it is never told that a frame without its effect worked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 160, kH = 120, kPitch = kW * 4;

struct NeedingCase {
    const char* name;
    void (*turnOn)(IVOM_Picture* engine);
};

const NeedingCase kCases[] = {
    {"reflection",
     [](IVOM_Picture* e) {
         MetaReflection r;
         ASSERT_EQ(e->GetReflection(&r), S_OK);
         r.Enable = 1;
         ASSERT_EQ(e->SetReflection(&r), S_OK);
     }},
    {"motion_blur",
     [](IVOM_Picture* e) {
         MetaMotionBlur b;
         ASSERT_EQ(e->GetMotionBlur(&b), S_OK);
         b.Enable = 1;
         ASSERT_EQ(e->SetMotionBlur(&b), S_OK);
     }},
    {"free_form_corners",
     [](IVOM_Picture* e) {
         MetaPosition pos;
         ASSERT_EQ(e->GetPosition(&pos), S_OK);
         pos.X2 = 0.9f;
         ASSERT_EQ(e->SetPosition(&pos), S_OK);
     }},
    {"chroma_key",
     [](IVOM_Picture* e) {
         MetaShape shape;
         ASSERT_EQ(e->GetShape(&shape), S_OK);
         shape.EnableColorKey = 1;
         ASSERT_EQ(e->SetShape(&shape), S_OK);
     }},
};

class NotBuiltStep : public testing::TestWithParam<NeedingCase> {};

TEST_P(NotBuiltStep, FrameIsRefusedAndLeftAsItWas) {
    EngineHandle engine;
    MetaOutput out;
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.Width = kW;
    out.Height = kH;
    out.Stride = kPitch;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    std::vector<uint32_t> host(40 * 30, 0xFFFF0000u);
    const MetaBufferSource buffer{40, 30, reinterpret_cast<BYTE*>(host.data()), 40 * 4, 1};
    ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
    MetaSource source;
    ASSERT_EQ(engine->GetSource(&source), S_OK);
    source.Type = 3;
    ASSERT_EQ(engine->SetSource(&source), S_OK);
    std::vector<BYTE> frame(size_t{kPitch} * kH);
    FillPixels(frame.data(), kW, kH, kPitch);
    // The picture draws before the step is asked for.
    ASSERT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);
    ASSERT_GT(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}), 0);

    GetParam().turnOn(engine.get());
    FillPixels(frame.data(), kW, kH, kPitch);
    EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), E_NOTIMPL);
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}), 0);
}

INSTANTIATE_TEST_SUITE_P(PicturesNeedingIt, NotBuiltStep, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NeedingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// A picture whose frame needs a step that is not built yet is refused with E_NOTIMPL, and the
// host's frame is left as it was: it is never told that a frame without its effect worked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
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
         EditRecord(e, &IVOM_Picture::GetReflection, &IVOM_Picture::SetReflection,
                    [](MetaReflection& r) { r.Enable = 1; });
     }},
    {"motion_blur",
     [](IVOM_Picture* e) {
         EditRecord(e, &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
                    [](MetaMotionBlur& b) { b.Enable = 1; });
     }},
};

class NotBuiltStep : public testing::TestWithParam<NeedingCase> {};

TEST_P(NotBuiltStep, FrameIsRefusedAndLeftAsItWas) {
    EngineHandle engine;
    SetFrameSize(engine.get(), kW, kH);
    std::vector<uint32_t> host(40 * 30, 0xFFFF0000u);
    UseHostPicture(engine.get(), &host, 40, 30);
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

// Arguments a careless or hostile host can pass: each call returns its error code (or its
// plain result) and leaves every record of the engine as it was, with nothing for the
// sanitizers to report. Every row runs on the same engine: an image sequence of 4 x 2
// frames, a 2 x 2 host buffer, two render instances and 500 constant-speed position keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "keyframes/KeyDefaults.h"
#include "tests/engine/sequence/SequenceEngine.h"
#include "tests/motion/ConstantSpeedKeys.h"

namespace {

uint32_t gHostPixels[4];

// What the rows must leave alone, compared byte for byte.
struct EngineSnapshot {
    MetaOutput output;
    MetaBufferSource bufferSource;
    MetaSource source;
    MetaPosition position;
    size_t instances;
    size_t motionKeys;
    size_t posKeys;
    size_t paths;
    size_t pathBytes;
};

EngineSnapshot Snapshot(CPicture* p) {
    EngineSnapshot s{};
    p->GetOutput(&s.output);
    p->GetBufferSource(&s.bufferSource);
    p->GetSource(&s.source);
    p->GetPosition(&s.position);
    s.instances = p->Instances.size();
    s.motionKeys = p->MotionKeys.Keys.size();
    s.posKeys = p->PosTrack.Keys.size();
    s.paths = p->MotionPaths.size();
    s.pathBytes = p->PathBudget.Used();
    return s;
}

struct HostileCase {
    const char* name;
    std::function<HRESULT(CPicture*)> call;
    HRESULT expected;
    // What the call hands back, checked against values worked out by hand; may be empty.
    std::function<void(CPicture*)> check;
};

std::ostream& operator<<(std::ostream& os, const HostileCase& c) { return os << c.name; }

class HostileArguments : public ::testing::TestWithParam<HostileCase>, protected SequenceEngine {
protected:
    void SetUp() override {
        const MetaBufferSource host{2, 2, reinterpret_cast<BYTE*>(gHostPixels), 8, 0};
        ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
        ASSERT_EQ(engine->SetInstanceCount(2), S_OK);
        ASSERT_EQ(AddSwingingKeys(engine.get(), 500), S_OK);
        // A whole-motion key with a corner far out: its box saturates to the int32 range.
        MotionKeyframe<MetaPosition>& key = FindOrInsertKey(p->MotionKeys, 0.5f);
        key.Keyframe = 0.5f;
        key.Value = p->MainView.Position;
        key.Value.X1 = -1e30f;
    }
};

HRESULT WithFrameRate(CPicture* p, float rate) {
    MetaOutput out{};
    p->GetOutput(&out);
    out.FrameRate = rate;
    return p->SetOutput(&out);
}

TEST_P(HostileArguments, ReturnTheirCodeAndChangeNothing) {
    const HostileCase& c = GetParam();
    const EngineSnapshot before = Snapshot(p);
    EXPECT_EQ(c.call(p), c.expected);
    const EngineSnapshot after = Snapshot(p);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    if (c.check) c.check(p);
}

int32_t gWidth, gHeight, gPitch;
SIZE gSize;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, HostileArguments, ::testing::Values(
    HostileCase{"animation_frame_size_query", [](CPicture* p) {
        return p->GetAnimationFrame(0.5f, nullptr, &gWidth, &gHeight, &gPitch); }, S_OK,
        [](CPicture*) { EXPECT_EQ(gWidth, 4); EXPECT_EQ(gHeight, 2); EXPECT_EQ(gPitch, 16); }},
    HostileCase{"animation_frame_copy_at_other_sizes", [](CPicture* p) {
        uint32_t target[4] = {};
        int32_t w = 2, h = 2, pitch = 8;
        return p->GetAnimationFrame(0.5f, reinterpret_cast<BYTE*>(target), &w, &h, &pitch); },
        E_INVALIDARG, nullptr},
    // The box reaches from INT32_MIN to the picture's right edge: far wider than any crop, so
    // the whole 2 x 2 source is asked for.
    HostileCase{"required_size_with_a_corner_at_minus_1e30", [](CPicture* p) {
        return p->GetRequiredSourceSize(&gSize); }, S_OK,
        [](CPicture*) { EXPECT_EQ(gSize.cx, 2); EXPECT_EQ(gSize.cy, 2); }},
    HostileCase{"instance_count_just_above_the_bound", [](CPicture* p) {
        return p->SetInstanceCount(kMaxRenderInstances + 1); }, E_INVALIDARG, nullptr},
    HostileCase{"instance_count_of_a_million", [](CPicture* p) {
        return p->SetInstanceCount(1000000); }, E_INVALIDARG, nullptr},
    HostileCase{"frame_rate_1e9", [](CPicture* p) { return WithFrameRate(p, 1e9f); },
        E_INVALIDARG, nullptr},
    HostileCase{"frame_rate_just_above_1000", [](CPicture* p) {
        return WithFrameRate(p, std::nextafter(1000.0f, 2000.0f)); }, E_INVALIDARG, nullptr},
    HostileCase{"frame_rate_nan", [](CPicture* p) {
        return WithFrameRate(p, std::numeric_limits<float>::quiet_NaN()); }, E_INVALIDARG, nullptr},
    HostileCase{"frame_rate_infinite", [](CPicture* p) {
        return WithFrameRate(p, std::numeric_limits<float>::infinity()); }, E_INVALIDARG, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(HostileOutput, FiveHundredConstantSpeedKeysAtTheHighestRateStayWithinThePathCap) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    ASSERT_EQ(AddSwingingKeys(engine.get(), 500), S_OK);
    MetaOutput out{};
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.FrameRate = 1000.0f;
    out.Duration = 3600000;  // an hour per clip: 3.6 million frames per segment, held to 1 million
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    ASSERT_EQ(p->MotionPaths.size(), 499u);
    size_t total = 0;
    for (const auto& [time, path] : p->MotionPaths) {
        EXPECT_EQ(path.SampleCount(), kMaxPathSampleCount);
        total += path.MemoryBytes();
    }
    EXPECT_EQ(p->PathBudget.Used(), total);
    EXPECT_LE(total, kMotionPathCapBytes);
}

}  // namespace

// Every operation that allocates, failing its k-th allocation for k = 1, 2, ... until it
// succeeds: each attempt answers E_OUTOFMEMORY or the operation's own result, no exception
// reaches the host, nothing leaks and the engine stays usable. The engine starts keyed on
// every track (with constant-speed position segments, whose paths allocate) and with an
// image-sequence source of four named frames. The operations' own arguments are made before
// the allocator is limited. A frame is drawn the same way, failing either its k-th pixel
// block or its k-th heap allocation. This executable replaces the global allocator with one
// that can be told to fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/sequence/SequenceEngine.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingPixelMemory.h"
#include "tests/support/Sentinel.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr uint32_t kBezier = 2;
constexpr uint32_t kEaseType = 3;
// Far more allocations than any row makes: a row still failing at this grant never succeeds.
constexpr long kMostAllocations = 20000;

MetaPosition PositionAt(float t) {
    MetaPosition pos{};
    pos.Width = pos.Height = 0.5f;
    pos.CenterX = pos.CenterY = t;
    pos.Alpha = 200;
    pos.X2 = pos.X3 = pos.Y3 = pos.Y4 = 1.0f;
    return pos;
}

EaseParams ConstantSpeedEase(float t) {
    EaseParams e{};
    e.Keyframe = t;
    e.PInterp = kEaseType;
    e.InterpT = t;
    e.CV1x = e.CV1y = -0.3;
    e.CV2x = e.CV2y = 0.3;
    return e;
}

// One engine in the starting state of every row.
struct KeyedEngine : SequenceEngine {
    KeyedEngine() {
        engine->SetAnimationPreload(0);
        // Until its frames are decoded, the sequence shows the file it was chosen by.
        MetaSource source;
        EXPECT_EQ(engine->GetSource(&source), S_OK);
        std::copy_n(u"f0.png", 7, source.FileName);
        EXPECT_EQ(engine->SetSource(&source), S_OK);
        for (const float t : {0.0f, 0.25f, 0.5f}) AddConstantSpeedKey(t);
        const MetaPosition pos = PositionAt(0.75f);
        EXPECT_EQ(engine->AddMotionKeyframe(0.75f, &pos, 127, nullptr, nullptr, 0), S_OK);
        for (const float t : {0.2f, 0.6f}) {
            const MetaPosition whole = PositionAt(t);
            EXPECT_EQ(engine->AddMotionKeyframe(t, &whole, 0, nullptr, nullptr, 0), S_OK);
        }
        const MetaSourceRegion region{0, 0, 2, 2, 0.0f};
        EXPECT_EQ(engine->AddSourceRegionKeyframe(0.1f, &region), S_OK);
        MetaShape shape{};
        EXPECT_EQ(engine->GetShape(&shape), S_OK);
        EXPECT_EQ(engine->AddChromaKeyKeyframe(0.4f, &shape), S_OK);
    }
    void AddConstantSpeedKey(float t) {
        const MetaPosition pos = PositionAt(t);
        const EaseParams ease = ConstantSpeedEase(t);
        EXPECT_EQ(engine->AddMotionKeyframe(t, &pos, 1, &kBezier, &ease, 0), S_OK);
    }
};

struct Row {
    const char* name;
    std::function<HRESULT(IVOM_Picture*)> op;
    // What shows, after a failed attempt, that the engine still works; the operation
    // itself when empty.
    std::function<HRESULT(IVOM_Picture*)> followUp;
};

HRESULT SetOutputWidth(IVOM_Picture* e) {
    MetaOutput out;
    e->GetOutput(&out);
    out.Width = 640;
    out.Stride = 640 * 4;
    return e->SetOutput(&out);
}

HRESULT SetOutputFrameRate(IVOM_Picture* e) {
    MetaOutput out;
    e->GetOutput(&out);
    out.FrameRate = 60.0f;
    return e->SetOutput(&out);
}

HRESULT OffsetPositions(IVOM_Picture* e) {
    const float dx = 0.05f, dy = -0.05f, tangent = 0.01f;
    return e->OffsetTrackKeyframes(1, 0.0f, 1.0f, &dx, &dy, &tangent, &tangent, &tangent, &tangent,
                                   nullptr, nullptr);
}

HRESULT AddKeyOnEveryTrack(IVOM_Picture* e) {
    const MetaPosition pos = PositionAt(0.9f);
    return e->AddMotionKeyframe(0.9f, &pos, 127, nullptr, nullptr, 0);
}

HRESULT AddConstantSpeedKey(IVOM_Picture* e) {
    const MetaPosition pos = PositionAt(0.375f);
    const EaseParams ease = ConstantSpeedEase(0.375f);
    return e->AddMotionKeyframe(0.375f, &pos, 1, &kBezier, &ease, 0);
}

HRESULT AddWholeMotionKey(IVOM_Picture* e) {
    const MetaPosition pos = PositionAt(0.9f);
    return e->AddMotionKeyframe(0.9f, &pos, 0, nullptr, nullptr, 0);
}

HRESULT AddSizeArray(IVOM_Picture* e) {
    const float times[] = {0.1f, 0.3f, 0.9f};
    const float sizes[] = {0.2f, 0.4f, 0.6f};
    return e->AddMotionKeyframes(2, 3, times, sizes, sizes, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
}

HRESULT AddConstantSpeedArray(IVOM_Picture* e) {
    const float times[] = {0.125f, 0.375f};
    const float centres[] = {0.3f, 0.7f};
    const float tangents[] = {0.0f, 0.0f};
    const uint32_t interp[] = {kBezier, kBezier};
    const uint32_t pinterp[] = {kEaseType, kEaseType};
    return e->AddMotionKeyframesEx(1, 2, times, interp, pinterp, nullptr, nullptr, centres, centres,
                                   tangents, tangents, tangents, tangents, nullptr, nullptr);
}

HRESULT RemoveInnerPositionKey(IVOM_Picture* e) { return e->RemoveMotionKeyframe(0.25f, 1); }

HRESULT RemovePositionRange(IVOM_Picture* e) {
    return e->RemoveMotionKeyframesInRange(0.2f, 0.3f, 1);
}

// Both removals are followed by putting the key back, which rebuilds the same paths.
HRESULT PutInnerPositionKeyBack(IVOM_Picture* e) {
    const MetaPosition pos = PositionAt(0.25f);
    const EaseParams ease = ConstantSpeedEase(0.25f);
    return e->AddMotionKeyframe(0.25f, &pos, 1, &kBezier, &ease, 0);
}

HRESULT ClearSizeTrack(IVOM_Picture* e) { return e->ClearEffectTracks(2); }

HRESULT InsertOnEveryTrack(IVOM_Picture* e) { return e->InsertKeyframesAtTime(0.125f, 127); }

HRESULT InsertWholeMotion(IVOM_Picture* e) { return e->InsertKeyframesAtTime(0.4f, 0); }

HRESULT ReadWholeMotionKey(IVOM_Picture* e) {
    float t;
    MetaPosition pos;
    return e->GetMotionKeyframe(1, &t, &pos, 0);
}

HRESULT ReadPositionKey(IVOM_Picture* e) {
    float t;
    MetaPosition pos;
    uint32_t interp;
    EaseParams ease;
    return e->GetTrackKeyframe(1, 1, &t, &pos, &interp, &ease);
}

HRESULT SetPositionKeyEase(IVOM_Picture* e) {
    const double strengths[] = {0.5, 0.5};
    return e->SetTrackKeyframeEase(1, 1, kEaseType, strengths);
}

HRESULT SetPositionEaseSpan(IVOM_Picture* e) {
    const double in[] = {0.5, 0.5};
    const double out[] = {0.5, 0.5};
    return e->SetPosEaseSpan(1, 0, 2, kEaseType, in, out);
}

HRESULT AddSourceRegionKey(IVOM_Picture* e) {
    const MetaSourceRegion region{1, 1, 3, 2, 0.0f};
    return e->AddSourceRegionKeyframe(0.9f, &region);
}

HRESULT AddChromaKey(IVOM_Picture* e) {
    MetaShape shape;
    e->GetShape(&shape);
    return e->AddChromaKeyKeyframe(0.9f, &shape);
}

HRESULT MakeThreeInstances(IVOM_Picture* e) { return e->SetInstanceCount(3); }

HRESULT ListTwoFrames(IVOM_Picture* e) {
    static const WCHAR* const kPaths[] = {u"f0.png", u"f1.png"};
    return e->SetAnimationImageList(2, kPaths);
}

// A series of three files in a folder of its own, made at the first (unlimited) call.
HRESULT ChooseSeriesByFile(IVOM_Picture* e) {
    static const TempFolder folder;
    static const std::u16string file = [] {
        for (const char* name : {"clip_0.png", "clip_1.png", "clip_2.png"})
            folder.WriteFile(name, "");
        const std::string path = folder.Child("clip_0.png");
        return std::u16string(path.begin(), path.end());
    }();
    return e->SetAnimationFolder(file.c_str());
}

HRESULT LoadFrames(IVOM_Picture* e) { return e->LoadAnimationFrames(); }

// A size query decodes a frame not decoded yet.
HRESULT DeliverFrame(IVOM_Picture* e) {
    int32_t width, height, pitch;
    return e->GetAnimationFrame(0.5f, nullptr, &width, &height, &pitch);
}

HRESULT PrepareSequenceFrame(IVOM_Picture* e) { return e->PrepareSource(); }

const Row kRows[] = {
    {"SetOutputSize", SetOutputWidth, {}},
    {"SetOutputFrameRate", SetOutputFrameRate, {}},
    {"OffsetTrackKeyframes", OffsetPositions, {}},
    {"AddMotionKeyframeEveryTrack", AddKeyOnEveryTrack, {}},
    {"AddMotionKeyframeConstantSpeed", AddConstantSpeedKey, {}},
    {"AddMotionKeyframeWholeMotion", AddWholeMotionKey, {}},
    {"AddMotionKeyframes", AddSizeArray, {}},
    {"AddMotionKeyframesEx", AddConstantSpeedArray, {}},
    {"RemoveMotionKeyframe", RemoveInnerPositionKey, PutInnerPositionKeyBack},
    {"RemoveMotionKeyframesInRange", RemovePositionRange, PutInnerPositionKeyBack},
    {"ClearEffectTracks", ClearSizeTrack, {}},
    {"InsertKeyframesAtTimeEveryTrack", InsertOnEveryTrack, {}},
    {"InsertKeyframesAtTimeWholeMotion", InsertWholeMotion, {}},
    {"GetMotionKeyframe", ReadWholeMotionKey, {}},
    {"GetTrackKeyframe", ReadPositionKey, {}},
    {"SetTrackKeyframeEase", SetPositionKeyEase, {}},
    {"SetPosEaseSpan", SetPositionEaseSpan, {}},
    {"AddSourceRegionKeyframe", AddSourceRegionKey, {}},
    {"AddChromaKeyKeyframe", AddChromaKey, {}},
    {"SetInstanceCount", MakeThreeInstances, {}},
    {"SetAnimationImageList", ListTwoFrames, {}},
    {"SetAnimationFolder", ChooseSeriesByFile, {}},
    {"LoadAnimationFrames", LoadFrames, {}},
    {"GetAnimationFrame", DeliverFrame, {}},
    {"PrepareSource", PrepareSequenceFrame, {}},
};

class AllocationFailureTable : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(AllocationFailureTable, EachAttemptFailsCleanlyOrSucceeds) {
    const Row& row = GetParam();
    HRESULT result;
    {
        // Also the warm-up: what the first call sets up for good (a worker's scratch line)
        // is not taken for a leak.
        KeyedEngine fresh;
        result = row.op(fresh.engine.get());
        ASSERT_TRUE(SUCCEEDED(result)) << std::hex << result;
    }
    long failures = 0;
    bool succeeded = false;
    for (long allowed = 0; allowed < kMostAllocations && !succeeded; ++allowed) {
        const long liveBefore = LiveAllocations();
        {
            KeyedEngine e;
            const HRESULT hr = WithAllocations(allowed, [&] { return row.op(e.engine.get()); });
            succeeded = hr == result;
            if (!succeeded) {
                ASSERT_EQ(hr, E_OUTOFMEMORY) << "with " << allowed << " allocations";
                ++failures;
                const auto& followUp = row.followUp ? row.followUp : row.op;
                EXPECT_EQ(followUp(e.engine.get()), row.followUp ? S_OK : result)
                    << "after failing with " << allowed << " allocations";
                EXPECT_EQ(e.engine->ApplyMotionAtTime(0.3f, 127, 0), S_OK);
            }
        }
        ASSERT_EQ(LiveAllocations(), liveBefore) << "leak with " << allowed << " allocations";
    }
    EXPECT_TRUE(succeeded) << "still failing with " << kMostAllocations << " allocations";
    EXPECT_GT(failures, 0) << "the operation made no allocation";
}

INSTANTIATE_TEST_SUITE_P(EveryAllocatingOperation, AllocationFailureTable,
                         ::testing::ValuesIn(kRows), [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// A change of output whose path rebuild fails part way leaves no half-built paths for good:
// the same output set again builds every path a successful first call would have built.
TEST(AllocationFailure, OutputSetAgainAfterAFailedRebuildBuildsEveryPath) {
    KeyedEngine reference;
    ASSERT_EQ(SetOutputWidth(reference.engine.get()), S_OK);
    const size_t paths = reference.p->MotionPaths.size();
    ASSERT_GT(paths, 0u);

    bool failedWithinTheRebuild = false;
    for (long allowed = 0; allowed < kMostAllocations && !failedWithinTheRebuild; ++allowed) {
        KeyedEngine e;
        if (WithAllocations(allowed, [&] { return SetOutputWidth(e.engine.get()); }) == S_OK) break;
        failedWithinTheRebuild = e.p->MotionPaths.size() < paths;
        ASSERT_EQ(SetOutputWidth(e.engine.get()), S_OK);
        EXPECT_EQ(e.p->MotionPaths.size(), paths) << "after failing with " << allowed;
    }
    EXPECT_TRUE(failedWithinTheRebuild);
}

namespace {

constexpr int32_t kFrameWidth = 640, kFrameHeight = 360, kFramePitch = kFrameWidth * 4;
constexpr uint32_t kPictureColour = 0xFFFF0000u;  // opaque red
constexpr uint32_t kBackground = 0xFF0000FFu;     // opaque blue

// A 160 x 90 red host picture at half the frame's size, turned by 30 degrees, with a shadow
// blurred by 4 pixels, drawn into a 640 x 360 frame: the source, face, shadow and cache
// blocks, a turn and a blur.
struct ShadowedPicture {
    ShadowedPicture() {
        SetFrameSize(engine.get(), kFrameWidth, kFrameHeight);
        UseHostPicture(engine.get(), &host, 160, 90);
        EditRecord(engine.get(), &IVOM_Picture::GetShadow, &IVOM_Picture::SetShadow,
                   [](MetaShadow& shadow) {
                       shadow.EnableShape = 1;
                       shadow.BlurRadius = 4;
                   });
        EditRecord(engine.get(), &IVOM_Picture::GetPosition, &IVOM_Picture::SetPosition,
                   [](MetaPosition& pos) {
                       pos.Width = pos.Height = 0.5f;
                       pos.Degree = 30.0f;
                   });
    }
    HRESULT Render(std::vector<BYTE>* frame) { return engine->RenderFrame(frame->data(), 0.5f); }

    std::vector<uint32_t> host = std::vector<uint32_t>(160 * 90, kPictureColour);
    EngineHandle engine;
};

std::vector<BYTE> BackgroundFrame() {
    std::vector<BYTE> frame(size_t{kFramePitch} * kFrameHeight);
    FillPixels(frame.data(), kFrameWidth, kFrameHeight, kFramePitch, kBackground);
    return frame;
}

uint32_t FramePixel(const std::vector<BYTE>& frame, int32_t x, int32_t y) {
    uint32_t pixel;
    std::memcpy(&pixel, frame.data() + size_t(y) * kFramePitch + size_t(x) * 4, 4);
    return pixel;
}

// What is held: blocks of pixel memory and heap allocations.
struct Held {
    long blocks, allocations;
    static Held Now() { return {platform::LivePixelBlocks(), LiveAllocations()}; }
    Held operator-(const Held& before) const {
        return {blocks - before.blocks, allocations - before.allocations};
    }
    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Held& h) {
    return os << h.blocks << " pixel blocks, " << h.allocations << " heap allocations";
}

// Draws a frame of e with `allowed` blocks of one kind granted (negative: unlimited).
using LimitedRender = HRESULT (*)(long allowed, ShadowedPicture& e, std::vector<BYTE>* frame);

struct FrameLimit {
    const char* name;
    LimitedRender render;
};

const FrameLimit kPixelBlocks{"PixelBlocks",
                              [](long allowed, ShadowedPicture& e, std::vector<BYTE>* frame) {
                                  return WithPixelBlocks(allowed, [&] { return e.Render(frame); });
                              }};
const FrameLimit kHeapAllocations{
    "HeapAllocations", [](long allowed, ShadowedPicture& e, std::vector<BYTE>* frame) {
        return WithAllocations(allowed, [&] { return e.Render(frame); });
    }};

// One engine's first frame under a grant, and when that fails, its next frame without one.
struct Attempt {
    HRESULT first = E_FAIL;
    HRESULT next = S_OK;
    bool untouched = false;       // the frame after the first attempt
    bool drawsReference = false;  // the frame at the end
    Held held{};  // what the engine holds after the first attempt beyond what it held before
};

// On a thread of its own, so that the kernels' per-thread scratch starts empty, as in a
// host's first frame, and is freed with the thread: what is held after the join is a leak.
Attempt DrawOnFreshThread(LimitedRender render, long allowed, const std::vector<BYTE>& reference) {
    Attempt a;
    std::thread([&] {
        ShadowedPicture e;
        const std::vector<BYTE> background = BackgroundFrame();
        std::vector<BYTE> frame = background;
        const Held before = Held::Now();
        a.first = render(allowed, e, &frame);
        a.held = Held::Now() - before;
        a.untouched = frame == background;
        if (FAILED(a.first)) a.next = e.Render(&frame);
        a.drawsReference = frame == reference;
    }).join();
    return a;
}

std::string FrameLimitName(const ::testing::TestParamInfo<FrameLimit>& info) {
    return info.param.name;
}

class FrameAllocationFailure : public ::testing::TestWithParam<FrameLimit> {};

}  // namespace

TEST_P(FrameAllocationFailure, EachAttemptLeavesTheFrameAndAnEngineThatDrawsAsIfNoneFailed) {
    const FrameLimit& limit = GetParam();
    // The first frame of the process sets up what it keeps for good (the engine's modules);
    // the reference frame is drawn after it.
    std::vector<BYTE> reference = BackgroundFrame();
    DrawOnFreshThread(limit.render, -1, reference);
    Held kept{};
    std::thread([&] {
        ShadowedPicture fresh;
        const Held before = Held::Now();
        ASSERT_EQ(fresh.Render(&reference), S_OK);
        kept = Held::Now() - before;
    }).join();
    // The picture is drawn: its colour at the frame's centre, which the turn keeps in place,
    // and the background in a corner that neither the picture nor its shadow reaches.
    EXPECT_EQ(FramePixel(reference, kFrameWidth / 2, kFrameHeight / 2), kPictureColour);
    EXPECT_EQ(FramePixel(reference, 0, 0), kBackground);

    long failures = 0;
    bool succeeded = false;
    for (long allowed = 0; allowed < kMostAllocations && !succeeded; ++allowed) {
        const Held before = Held::Now();
        const Attempt a = DrawOnFreshThread(limit.render, allowed, reference);
        ASSERT_EQ(Held::Now() - before, Held{}) << "leak with " << allowed << " granted";
        succeeded = a.first == S_OK;
        if (!succeeded) {
            ASSERT_EQ(a.first, E_OUTOFMEMORY) << "with " << allowed << " granted";
            ++failures;
            EXPECT_TRUE(a.untouched) << "frame drawn with " << allowed << " granted";
            EXPECT_LE(a.held.blocks, kept.blocks) << "with " << allowed << " granted";
            EXPECT_LE(a.held.allocations, kept.allocations) << "with " << allowed << " granted";
            EXPECT_EQ(a.next, S_OK) << "after failing with " << allowed << " granted";
        }
        EXPECT_TRUE(a.drawsReference) << (succeeded ? "answered S_OK, drew another frame"
                                                    : "drew another frame after failing")
                                      << " with " << allowed << " granted";
    }
    EXPECT_TRUE(succeeded) << "still failing with " << kMostAllocations << " granted";
    EXPECT_GT(failures, 0) << "the frame took nothing of this kind";
}

INSTANTIATE_TEST_SUITE_P(RenderFrame, FrameAllocationFailure,
                         ::testing::Values(kPixelBlocks, kHeapAllocations), FrameLimitName);

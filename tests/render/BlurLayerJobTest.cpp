// A layer blur run as a pool job: which blur the output quality picks, the part of the
// buffer it is given, and the jobs that have nothing to blur.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CPicture.h"
#include "render/layers/BlurJob.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/VelmoraStub.h"

namespace {

// Records every blur asked of it and answers with a result of its own, so that a test can
// tell the library's result from one the job makes up.
class SpyVelmora final : public VelmoraStub {
public:
    // Differs from 0, which the job returns when there is nothing to blur, and from the error
    // codes checked below.
    static constexpr HRESULT kResult = 0x00000005;

    struct Call {
        std::string kind;
        BYTE* pixels;
        int32_t w, h, pitch;
        float radius;
    };
    std::vector<Call> Calls;

    HRESULT BlurImage(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r) noexcept override {
        return Record("full", p, w, h, pitch, r);
    }
    HRESULT BlurImageFast(BYTE* p, int32_t w, int32_t h, int32_t pitch, float r) noexcept override {
        return Record("fast", p, w, h, pitch, r);
    }

private:
    HRESULT Record(const char* kind, BYTE* p, int32_t w, int32_t h, int32_t pitch, float r) {
        Calls.push_back({kind, p, w, h, pitch, r});
        return kResult;
    }
};

// A buffer of 10 pixels a row and 8 rows.
constexpr int32_t kStride = 10;
constexpr int32_t kRows = 8;

// Shares its name with the function under test, which is therefore called as ::BlurLayerJob.
class BlurLayerJob : public ::testing::Test {
protected:
    // real_ is read from the engine, so engine has to be declared before it. The destructor puts
    // the module back while both engine and spy still exist.
    BlurLayerJob() : real_(picture()->Velmora) { picture()->Velmora = &spy; }
    ~BlurLayerJob() override { picture()->Velmora = real_; }

    CPicture* picture() const { return engine.picture(); }
    // Copies the output quality at the moment of the call, so a test has to set OutputQuality
    // before it builds the job. The 3 is the blur radius.
    BlurJob Job(RECT rect) {
        return {&spy, picture()->Output.OutputQuality, pixels, kStride, kRows, 3, rect, 0};
    }
    // Works on a copy of the job, so the caller's record stays as it was built.
    uint32_t Run(BlurJob job) { return ::BlurLayerJob(&job); }

    EngineHandle engine;
    SpyVelmora spy;
    uint8_t pixels[kStride * kRows * 4]{};

private:
    ::Velmora* real_;
};

struct QualityCase {
    int32_t quality;
    const char* blur;
};

class BlurLayerJobQuality : public BlurLayerJob,
                            public ::testing::WithParamInterface<QualityCase> {};

// The rectangle {1, 2, 5, 7} is 4 pixels wide and 5 high. Its first pixel lies (2 * 10 + 1) * 4 =
// 84 bytes into the buffer, and the pitch stays that of the whole buffer, 40 bytes, so that the
// blur steps over the pixels beside the area.
TEST_P(BlurLayerJobQuality, BlursTheAreaWithTheBlurOfTheQuality) {
    picture()->Output.OutputQuality = GetParam().quality;
    EXPECT_EQ(Run(Job({1, 2, 5, 7})), static_cast<uint32_t>(SpyVelmora::kResult));
    ASSERT_EQ(spy.Calls.size(), 1u);
    const SpyVelmora::Call& c = spy.Calls[0];
    EXPECT_EQ(c.kind, GetParam().blur);
    EXPECT_EQ(c.pixels, pixels + (2 * kStride + 1) * 4);
    EXPECT_EQ(c.w, 4);
    EXPECT_EQ(c.h, 5);
    EXPECT_EQ(c.pitch, kStride * 4);
    EXPECT_EQ(c.radius, 3.0f);
}

// The switch from the fast blur to the full one lies between qualities 1 and 2.
INSTANTIATE_TEST_SUITE_P(Table, BlurLayerJobQuality,
                         ::testing::Values(QualityCase{0, "fast"}, QualityCase{1, "fast"},
                                           QualityCase{2, "full"}, QualityCase{3, "full"}));

// {-2, 6, 14, 20} is cut to {0, 6, 10, 8}: all 10 columns of the last two rows, starting at byte
// 240.
TEST_F(BlurLayerJob, AnAreaReachingPastTheBufferBlursOnlyItsInside) {
    EXPECT_EQ(Run(Job({-2, 6, 14, 20})), static_cast<uint32_t>(SpyVelmora::kResult));
    ASSERT_EQ(spy.Calls.size(), 1u);
    EXPECT_EQ(spy.Calls[0].pixels, pixels + 6 * kStride * 4);
    EXPECT_EQ(spy.Calls[0].w, kStride);
    EXPECT_EQ(spy.Calls[0].h, 2);
}

TEST_F(BlurLayerJob, NothingToBlurMakesNoCall) {
    // In turn: no width, bottom above top, starting just past the last column, and ending at the
    // buffer's first corner. Right and bottom are exclusive, so the last two hold no pixel of the
    // buffer.
    const RECT empty[] = {{4, 4, 4, 6}, {4, 4, 6, 3}, {kStride, 0, kStride + 3, 2}, {-5, -5, 0, 0}};
    for (const RECT& r : empty) EXPECT_EQ(Run(Job(r)), 0u);
    BlurJob noPixels = Job({0, 0, 4, 4});
    // Missing pixels are treated as nothing to blur and give 0, not an error.
    noPixels.Bits = nullptr;
    EXPECT_EQ(Run(noPixels), 0u);
    EXPECT_TRUE(spy.Calls.empty());
}

TEST_F(BlurLayerJob, AJobWithoutItsRecordOrLibraryIsRefused) {
    EXPECT_EQ(::BlurLayerJob(nullptr), static_cast<uint32_t>(E_INVALIDARG));
    BlurJob orphan = Job({0, 0, 4, 4});
    // The picture still holds the spy, yet the job fails without calling it: the module comes only
    // from the job's own record.
    orphan.Library = nullptr;
    EXPECT_EQ(Run(orphan), static_cast<uint32_t>(E_FAIL));
    EXPECT_TRUE(spy.Calls.empty());
}

}  // namespace

// Files built to make a decoder work without end: huge claimed sizes with no data behind
// them, and stereo pairs of extreme shapes; and a large picture asked for small, whose rows
// must be reduced as they stream in rather than held whole. Each decode runs in a child
// process, whose peak memory the parent reads once it has ended, so the bound is on what
// the decode touched rather than on time.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "DamagedPictures.h"
#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

constexpr long kPeakLimitKb = 300 * 1024;

struct ChildRun {
    bool exited = false;
    HRESULT opened = E_FAIL;  // the results of Open and Decode, sent back through a pipe
    HRESULT result = E_FAIL;
    uint32_t topLeft = 0;  // the decoded pixels at (0, 0) and (0, height - 1), as B, G, R, A
    uint32_t bottomLeft = 0;
    long peakKb = 0;
};

class HostileFileTest : public DecoderFixture {
protected:
    // Opens the file and decodes it at `asked`, or at its reported size (both views side by
    // side for a pair), in a child process.
    ChildRun DecodeInChild(const Bytes& file, bool pair, SIZE asked = {0, 0}) {
        folder_.WriteFile("hostile", file);
        const std::u16string path = folder_.Child16("hostile");
        int channel[2];
        if (pipe(channel) != 0) return {};
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            HRESULT results[2] = {E_FAIL, E_FAIL};
            uint32_t corners[2] = {0, 0};
            if (pair) {
                decoder_->SetMpoSecondView(0);
                SetOption(QuenletOptionView, 2);
            }
            if (SUCCEEDED(results[0] = decoder_->Open(path.c_str()))) {
                // Left uninitialised: only the pages the decoder writes count.
                const SIZE size = asked.cx > 0 ? asked : OpenSize();
                const size_t rowBytes = static_cast<size_t>(size.cx) * 4;
                const auto buffer =
                    std::make_unique_for_overwrite<BYTE[]>(rowBytes * static_cast<size_t>(size.cy));
                results[1] = decoder_->Decode(buffer.get(), size.cx, size.cy, size.cx * 4);
                if (SUCCEEDED(results[1])) {
                    std::memcpy(&corners[0], buffer.get(), 4);
                    std::memcpy(&corners[1], buffer.get() + (size.cy - 1) * rowBytes, 4);
                }
            }
            const bool sent = write(channel[1], results, sizeof results) == sizeof results &&
                              write(channel[1], corners, sizeof corners) == sizeof corners;
            _exit(sent ? 0 : 1);
        }
        close(channel[1]);
        ChildRun run;
        HRESULT results[2] = {E_FAIL, E_FAIL};
        uint32_t corners[2] = {0, 0};
        const bool got = read(channel[0], results, sizeof results) == sizeof results &&
                         read(channel[0], corners, sizeof corners) == sizeof corners;
        run.opened = results[0];
        run.result = results[1];
        run.topLeft = corners[0];
        run.bottomLeft = corners[1];
        close(channel[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.exited = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakKb = usage.ru_maxrss;
        return run;
    }
};

TEST_F(HostileFileTest, PngWithAHugeHeaderAndNoDataFailsWithinBoundedMemory) {
    const ChildRun run = DecodeInChild(PngHeaderOnly(16384, 16384), false);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.opened, S_OK);
    EXPECT_EQ(run.result, E_FAIL);
    EXPECT_LT(run.peakKb, kPeakLimitKb);
}

TEST_F(HostileFileTest, ProgressiveJpegWithNoCoefficientsFailsWithinBoundedMemory) {
    const Bytes small = EncodeJpeg(FilledPicture(16, 16, kRed), JpegKind::Progressive);
    const Bytes file = WithoutScanData(WithFrameSize(small, 32768, 8192));
    ASSERT_FALSE(file.empty());
    const ChildRun run = DecodeInChild(file, false);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.opened, S_OK);
    EXPECT_EQ(run.result, E_FAIL);
    EXPECT_LT(run.peakKb, kPeakLimitKb);
}

TEST_F(HostileFileTest, PairOfAWideAndATallPictureDecodesWithinBoundedMemory) {
    // The tall view is scaled to the wide one's 32768 x 8: its 32768 rows must be reduced
    // before they are widened, not each widened to 32768 pixels first.
    Bytes file = EncodeJpeg(FilledPicture(32768, 8, kRed), JpegKind::Baseline);
    const Bytes tall = EncodeJpeg(FilledPicture(8, 32768, kBlue), JpegKind::Baseline);
    file.insert(file.end(), tall.begin(), tall.end());
    const ChildRun run = DecodeInChild(file, true);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.opened, S_OK);
    EXPECT_EQ(run.result, S_OK);
    EXPECT_LT(run.peakKb, kPeakLimitKb);
}

// An 8192 x 8192 picture is 256 MiB decoded; asked for at 960 x 540, the decode holds the
// output and a run of source rows, a small fraction of that (a quarter leaves room for
// the process itself and a sanitizer's own memory).
constexpr long kStreamingLimitKb = 64 * 1024;
constexpr SIZE kSmall{960, 540};

TEST_F(HostileFileTest, LargePngAskedSmallIsReducedAsItsRowsStreamIn) {
    const ChildRun run = DecodeInChild(EncodeTopBottomPng(8192, 8192, kRed, kBlue), false, kSmall);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.opened, S_OK);
    EXPECT_EQ(run.result, S_OK);
    EXPECT_EQ(run.topLeft, 0xFFFF0000u);  // red, as B, G, R, A bytes read little-endian
    EXPECT_EQ(run.bottomLeft, 0xFF0000FFu);
    EXPECT_LT(run.peakKb, kStreamingLimitKb);
}

TEST_F(HostileFileTest, LargePngWhoseDataEndsEarlyFailsWithinBoundedMemory) {
    Bytes file = EncodeTopBottomPng(8192, 8192, kRed, kBlue);
    file.resize(file.size() / 2);
    for (const SIZE asked : {kSmall, SIZE{8192, 8192}}) {
        const ChildRun run = DecodeInChild(file, false, asked);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.opened, S_OK);
        EXPECT_EQ(run.result, E_FAIL);
        // Asked at its full size, the output alone may be held: no second picture beside it.
        EXPECT_LT(run.peakKb, kStreamingLimitKb + (asked.cx == 8192 ? 256 * 1024 : 0));
    }
}

}  // namespace
}  // namespace quenlet_test

// Speed of the outer border band (b 12) around a 960 x 540 picture whose opaque region is an
// ellipse with a soft rim, through the module's kernel cache, beside a memcpy of the
// 984 x 564 mask and, where OpenCV is found, its dilation of the same alpha by the same
// ellipse, in the same run: read the band's rate as a ratio to theirs. Items are mask pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "render/layers/CBorder.h"

#ifdef VOM_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int32_t kW = 960, kH = 540, kB = 12;
constexpr int32_t kMaskW = kW + 2 * kB, kMaskH = kH + 2 * kB;

std::vector<BYTE> Picture() {
    std::vector<BYTE> bytes(size_t(kW) * kH * 4, 0x40);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const double u = (x - kW / 2.0) / (kW * 0.45), v = (y - kH / 2.0) / (kH * 0.45);
            const double d = u * u + v * v;
            bytes[(size_t(y) * kW + x) * 4 + 3] = d < 0.96 ? 255 : d < 1.0 ? 128 : 0;
        }
    return bytes;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(kMaskW) * kMaskH);
}

void BM_MemcpyMask(benchmark::State& state) {
    const std::vector<BYTE> src(size_t(kMaskW) * kMaskH, 7);
    std::vector<BYTE> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_DrawBorderType1(benchmark::State& state) {
    const std::vector<BYTE> picture = Picture();
    std::vector<BYTE> mask(size_t(kMaskW) * kMaskH);
    CBorder border;
    const OutlinePicture source{picture.data(), kW, kH, kW * 4};
    const OutlineMask target{mask.data(), kMaskW, kMaskH, kMaskW};
    for (auto _ : state) {
        if (border.DrawBorder(1, source, target, kB, kB) != S_OK) {
            state.SkipWithError("border failed");
            return;
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

#ifdef VOM_BENCH_OPENCV
void BM_OpenCvDilate(benchmark::State& state) {
    const std::vector<BYTE> picture = Picture();
    cv::Mat alpha(kMaskH, kMaskW, CV_8UC1, cv::Scalar(0));
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            alpha.at<uint8_t>(y + kB, x + kB) = picture[(size_t(y) * kW + x) * 4 + 3];
    const cv::Mat ellipse =
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * kB + 1, 2 * kB + 1));
    cv::Mat out;
    for (auto _ : state) {
        cv::dilate(alpha, out, ellipse);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_OpenCvDilate);
#endif

BENCHMARK(BM_MemcpyMask);
BENCHMARK(BM_DrawBorderType1);

}  // namespace

// Speed of the two-colour gradient that colours the shadow and the border
// (render/layers/Gradient.h) on the frame benchmark's shadow layers (bench/LayerSizes.h), unrotated
// and turned by 15 degrees, beside the frame copy (BM_Memcpy) in the same run. The layer's alpha is
// that of a blurred shadow: opaque inside, a ramp over the margin, so both the painted and the
// cleared pixels are timed. Items are layer pixels, bytes the layer's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/LayerSizes.h"
#include "render/layers/Gradient.h"

namespace {

std::vector<BYTE> ShadowAlpha(const bench::LayerSize& layer) {
    std::vector<BYTE> bytes(size_t(layer.width) * layer.height * 4, 0);
    const int32_t ramp = bench::kShadowBlurPixels;
    for (int32_t y = 0; y < layer.height; ++y)
        for (int32_t x = 0; x < layer.width; ++x) {
            const int32_t edge = std::min({x, y, layer.width - 1 - x, layer.height - 1 - y});
            bytes[(size_t(y) * layer.width + x) * 4 + 3] =
                BYTE(edge >= ramp ? 255 : 255 * edge / ramp);
        }
    return bytes;
}

// range(0): 0 unrotated, 1 turned; range(1): the gradient type (0 vertical, 4 diagonal).
void BM_PaintGradient(benchmark::State& state) {
    const bench::LayerSize layer =
        state.range(0) == 0 ? bench::UnrotatedLayer() : bench::TurnedLayer();
    std::vector<BYTE> pixels = ShadowAlpha(layer);
    const GradientCorners corners = GradientCornersOf(int32_t(state.range(1)), 0x102030, 0xC0A080);
    for (auto _ : state) {
        PaintGradient(pixels.data(), layer.width, layer.height, layer.width * 4, corners);
        benchmark::ClobberMemory();
    }
    const int64_t pixelCount = state.iterations() * int64_t(layer.width) * layer.height;
    state.SetItemsProcessed(pixelCount);
    state.SetBytesProcessed(pixelCount * 4);
    state.SetLabel(layer.Name());
}

BENCHMARK(BM_PaintGradient)->ArgNames({"turned", "type"})->ArgsProduct({{0, 1}, {0, 4}});

}  // namespace

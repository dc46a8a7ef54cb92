// The source road against the libraries that do the same work best, in one binary and one
// run. Every benchmark is named <row>/<candidate>; bench/run.sh divides each engine figure
// by the peers' of the same row. The engine's modules are called through their interfaces,
// as the engine calls them. Peers are built in only when found (VOM_BENCH_LIBYUV,
// VOM_BENCH_OPENCV, VOM_BENCH_TURBOJPEG); libpng is always there, since the decoder needs it.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>

#include "bench/BenchFrames.h"

#ifdef VOM_BENCH_LIBYUV
#include <libyuv/scale_argb.h>
#endif
#ifdef VOM_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#ifdef VOM_BENCH_TURBOJPEG
#include <turbojpeg.h>
#endif

namespace {

using bench::Frame;

struct Resize {
    const char* row;
    int32_t srcW, srcH, dstW, dstH;
};

const Resize kResizes[] = {
    {"bgra_1920x1080_to_960x540", 1920, 1080, 960, 540},
    {"bgra_1920x1080_to_1280x720", 1920, 1080, 1280, 720},
    {"bgra_1920x1080_to_700x394", 1920, 1080, 700, 394},
    {"bgra_640x360_to_1280x720", 640, 360, 1280, 720},
};

// The source frames, made once: the opaque frame of every row, and for the 2x row also a
// frame with soft transparent edges, so the alpha weighting is measured where it works.
const Frame& Source(int32_t width, bool softEdge) {
    static const Frame frames[] = {bench::MakeFrame(1920, 1080), bench::MakeFrame(640, 360),
                                   bench::MakeFrame(1920, 1080, true)};
    if (softEdge) return frames[2];
    return width == 1920 ? frames[0] : frames[1];
}

using ResizeRun = void (*)(const Frame& src, Frame& dst);

void RunResize(benchmark::State& state, const Resize& r, bool softEdge, ResizeRun run) {
    const Frame& src = Source(r.srcW, softEdge);
    Frame dst{r.dstW, r.dstH, std::vector<uint8_t>(size_t(r.dstW) * r.dstH * 4)};
    for (auto _ : state) {
        run(src, dst);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(r.dstW) * r.dstH);
}

void EngineResample(const Frame& s, Frame& d) {
    bench::LoadedVelmora()->Resample(d.pixels.data(), d.width, d.height, d.pitch(), s.pixels.data(),
                                     s.width, s.height, s.pitch(), 0);
}
void EngineReduce(const Frame& s, Frame& d) {
    bench::LoadedVelmora()->ResampleReduce(d.pixels.data(), d.width, d.height, d.pitch(),
                                           s.pixels.data(), s.width, s.height, s.pitch(), 0);
}
void EngineHQ(const Frame& s, Frame& d) {
    bench::LoadedVelmora()->ResampleHQ(d.pixels.data(), d.width, d.height, d.pitch(),
                                       s.pixels.data(), s.width, s.height, s.pitch(), 0, 0, 0);
}

#ifdef VOM_BENCH_LIBYUV
template <libyuv::FilterMode kMode>
void Libyuv(const Frame& s, Frame& d) {
    libyuv::ARGBScale(s.pixels.data(), s.pitch(), s.width, s.height, d.pixels.data(), d.pitch(),
                      d.width, d.height, kMode);
}
#endif

#ifdef VOM_BENCH_OPENCV
template <int kInterpolation>
void OpenCv(const Frame& s, Frame& d) {
    const cv::Mat from(s.height, s.width, CV_8UC4, const_cast<uint8_t*>(s.pixels.data()));
    cv::Mat to(d.height, d.width, CV_8UC4, d.pixels.data());
    cv::resize(from, to, to.size(), 0, 0, kInterpolation);
}
#endif

// The whole-frame work each resize is measured against: one copy of the source frame, and
// the colour conversion of a 1080p frame.
void BM_Copy1080p(benchmark::State& state) {
    const Frame& src = Source(1920, false);
    std::vector<uint8_t> dst(src.pixels.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.pixels.data(), dst.size());
        benchmark::ClobberMemory();
    }
}

void BM_ConvertToAyuv1080p(benchmark::State& state) {
    const Frame& src = Source(1920, false);
    std::vector<uint8_t> dst(src.pixels.size());
    for (auto _ : state) {
        bench::LoadedVelmora()->ConvertToAyuv(src.pixels.data(), 1920, 1080, 1920 * 4, dst.data(),
                                              1920 * 4);
        benchmark::ClobberMemory();
    }
}

// Decoding: the engine's decoder from an opened file, against the libraries decoding the
// same bytes from memory.
struct EncodedFrames {
    std::vector<uint8_t> jpeg = bench::EncodeJpegFile(bench::MakeFrame(3840, 2160), 90);
    std::vector<uint8_t> png = bench::EncodePngFile(bench::MakeFrame(1920, 1080, true));
    std::u16string jpegPath = bench::WriteTempFile("uhd.jpg", jpeg);
    std::u16string pngPath = bench::WriteTempFile("hd.png", png);
};

const EncodedFrames& Encoded() {
    static const EncodedFrames frames;
    return frames;
}

void RunDecode(benchmark::State& state, const std::u16string& path, int32_t width, int32_t height) {
    Quenlet* decoder = bench::LoadedQuenlet();
    if (!decoder || FAILED(decoder->Open(path.c_str()))) {
        state.SkipWithError("decoder or file missing");
        return;
    }
    std::vector<uint8_t> dst(size_t(width) * height * 4);
    for (auto _ : state) {
        if (FAILED(decoder->Decode(dst.data(), width, height, width * 4)))
            state.SkipWithError("decode failed");
        benchmark::ClobberMemory();
    }
    decoder->Close();
}

void BM_JpegQuarter_Engine(benchmark::State& state) {
    RunDecode(state, Encoded().jpegPath, 960, 540);
}
void BM_PngFull_Engine(benchmark::State& state) { RunDecode(state, Encoded().pngPath, 1920, 1080); }

void BM_PngFull_Libpng(benchmark::State& state) {
    const std::vector<uint8_t>& file = Encoded().png;
    std::vector<uint8_t> dst(size_t(1920) * 1080 * 4);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&image, nullptr, dst.data(), 0, nullptr);
        benchmark::ClobberMemory();
    }
}

#ifdef VOM_BENCH_TURBOJPEG
void BM_JpegQuarter_TurboJpeg(benchmark::State& state) {
    const std::vector<uint8_t>& file = Encoded().jpeg;
    std::vector<uint8_t> dst(size_t(960) * 540 * 4);
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()), dst.data(), 960,
                      960 * 4, 540, TJPF_BGRA, 0);
        benchmark::ClobberMemory();
    }
    tjDestroy(handle);
}
BENCHMARK(BM_JpegQuarter_TurboJpeg)->Name("jpeg_3840x2160_to_960x540/turbojpeg_scaled");
#endif

BENCHMARK(BM_JpegQuarter_Engine)->Name("jpeg_3840x2160_to_960x540/engine");
BENCHMARK(BM_PngFull_Engine)->Name("png_1920x1080_full/engine");
BENCHMARK(BM_PngFull_Libpng)->Name("png_1920x1080_full/libpng");
BENCHMARK(BM_Copy1080p)->Name("ayuv_1920x1080/memcpy");
BENCHMARK(BM_ConvertToAyuv1080p)->Name("ayuv_1920x1080/engine");

// Registers every resize row with every candidate that gives output of its kind.
const int kRegistered = [] {
    for (const Resize& r : kResizes) {
        const std::string row = r.row;
        const bool halving = r.srcW == 2 * r.dstW;
        const bool reducing = r.srcW > r.dstW;
        const auto add = [&r](const std::string& name, bool softEdge, ResizeRun run) {
            benchmark::RegisterBenchmark(name.c_str(), [&r, softEdge, run](benchmark::State& s) {
                RunResize(s, r, softEdge, run);
            });
        };
        if (halving) {
            add(row + "/engine_reduce", false, EngineReduce);
            add(row + "_soft_alpha/engine_reduce", true, EngineReduce);
        }
        add(row + "/engine", false, EngineResample);
        add(row + "/engine_hq", false, EngineHQ);
#ifdef VOM_BENCH_LIBYUV
        add(row + "/libyuv_box", false, Libyuv<libyuv::kFilterBox>);
        add(row + "/libyuv_bilinear", false, Libyuv<libyuv::kFilterBilinear>);
        if (halving) add(row + "_soft_alpha/libyuv_box", true, Libyuv<libyuv::kFilterBox>);
#endif
#ifdef VOM_BENCH_OPENCV
        if (reducing) add(row + "/opencv_area", false, OpenCv<cv::INTER_AREA>);
        add(row + "/opencv_linear", false, OpenCv<cv::INTER_LINEAR>);
#endif
    }
#ifdef VOM_BENCH_OPENCV
    cv::setNumThreads(1);
#endif
    return 0;
}();

}  // namespace

/*
 * Builds synthetic BGRA frames, encodes them in memory as JPEG or PNG, and writes such bytes to
 * disk, so a decoder gets real files with known content. Separately, it loads the two module
 * objects on first use and keeps them for the rest of the process. The encoders read a frame's
 * packed rows through its pitch and leave the frame unchanged.
 */
#include "BenchFrames.h"

// clang-format off
#include <cmath>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <fstream>
#include <random>

#include <jpeglib.h>
#include <png.h>
// clang-format on

#include "Com.h"
#include "Library.h"

namespace bench {

// The generator's fixed seed and the fixed order of its draws (blue, green, red, row by row) give
// the same pixels for the same size on each call.
Frame MakeFrame(int32_t width, int32_t height, bool softEdge) {
    Frame frame{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    std::mt19937 random(5);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = frame.pixels.data() + (size_t(y) * width + x) * 4;
            const double u = double(x) / width, v = double(y) / height;
            // Noise adds 0 to 8, and the amplitudes leave room for it: blue peaks at 120 + 100 + 8
            // = 228 and red at 128 + 110 + 8 = 246, so no channel wraps.
            p[0] = uint8_t(std::lround(120 + 100 * std::sin(6 * u + 2 * v)) + random() % 9);
            p[1] = uint8_t(std::lround(110 + 90 * std::cos(4 * v - 3 * u)) + random() % 9);
            p[2] = uint8_t(std::lround(128 + 110 * std::sin(5 * u * v + 1)) + random() % 9);
            const int32_t inset = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            // Inset 0 gives alpha 0, 20 gives 127 and 39 gives 248; from 40 inwards it is 255.
            p[3] = softEdge && inset < 40 ? uint8_t(inset * 255 / 40) : 255;
        }
    return frame;
}

namespace {

platform::ModuleHandle Load(const char* name) {
    return platform::LoadModule(platform::ModuleFolder(), name);
}

}  // namespace

Velmora* LoadedVelmora() {
    static Velmora* const velmora = [] {
        const auto get = reinterpret_cast<GetVelmoraFn>(
            platform::GetExport(Load("libVelmora.so"), "GetVelmora"));
        Velmora* made = get ? get() : nullptr;
        // Runs inside the static's initialiser, so it happens once, before any caller gets the
        // pointer.
        if (made) made->Initialize();
        return made;
    }();
    return velmora;
}

Quenlet* LoadedQuenlet() {
    static Quenlet* const quenlet = []() -> Quenlet* {
        const auto get = reinterpret_cast<DllGetClassObjectFn>(
            platform::GetExport(Load("libQuenlet.so"), "DllGetClassObject"));
        void* factory = nullptr;
        if (!get || FAILED(get(CLSID_Quenlet, IID_IClassFactory, &factory))) return nullptr;
        // Stays null if no object is made, which callers then see as a missing module.
        void* decoder = nullptr;
        static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_Quenlet, &decoder);
        static_cast<IClassFactory*>(factory)->Release();
        return static_cast<Quenlet*>(decoder);
    }();
    return quenlet;
}

std::vector<uint8_t> EncodeJpegFile(const Frame& frame, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and grows it as
    // needed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(frame.width);
    cinfo.image_height = JDIMENSION(frame.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRA;
    // The defaults depend on the input colour space, so that must be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row =
            const_cast<JSAMPROW>(frame.pixels.data() + size_t(cinfo.next_scanline) * frame.pitch());
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> file(buffer, buffer + size);
    // Destroying the compressor does not release the output buffer; it is the caller's to free
    // once copied.
    free(buffer);
    return file;
}

std::vector<uint8_t> EncodePngFile(const Frame& frame) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width);
    image.height = png_uint_32(frame.height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // A null destination only measures: it sets size to the bytes needed.
    png_image_write_to_memory(&image, nullptr, &size, 0, frame.pixels.data(), frame.pitch(),
                              nullptr);
    std::vector<uint8_t> file(size);
    png_image_write_to_memory(&image, file.data(), &size, 0, frame.pixels.data(), frame.pitch(),
                              nullptr);
    file.resize(size);
    return file;
}

std::u16string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = "/tmp/vom_bench_" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Widens byte by byte, which is right for ASCII names only.
    return std::u16string(path.begin(), path.end());
}

}  // namespace bench

// libpng reports errors by longjmp. Each libpng call sequence runs in a function of its own
// that holds no C++ object with a destructor, so a jump back to its setjmp skips nothing
// that needs cleaning up; the error branch destroys the read structures.
#include "PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace quenlet {
namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->position) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings concern ancillary data the decoder does not use; staying silent keeps stderr clean.
void IgnoreWarning(png_structp, png_const_charp) {}

// Both structures, reading from `reader`, or false (nothing left allocated) when memory is short.
bool CreateReader(MemoryReader* reader, png_structp* png, png_infop* info) {
    *png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (*png == nullptr) return false;
    *info = png_create_info_struct(*png);
    if (*info == nullptr) {
        png_destroy_read_struct(png, nullptr, nullptr);
        return false;
    }
    png_set_read_fn(*png, reader, ReadFromMemory);
    return true;
}

// Brings every colour type to 8-bit B, G, R, A and returns the number of interlace passes.
int RequestBgra(png_structp png, png_infop info) {
    png_set_expand(png);    // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);  // 16 to 8 bits with rounding
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// Where row y goes, asked for inside libpng's error trap: a failure to get memory jumps out
// like any other error, and the caller tells the two apart by the rows' outOfMemory().
uint8_t* TargetRow(png_structp png, PictureRows* rows, int32_t y, bool whole) {
    uint8_t* row = whole ? rows->Whole() : rows->Row(y);
    if (row == nullptr) png_error(png, "out of memory");
    return whole ? row + static_cast<size_t>(y) * rows->rowBytes() : row;
}

// Runs inside RunReader's error trap, so errors may jump out of it. Rows go to `rows` one by
// one; an interlaced file revisits them in every pass, so it needs them all at once.
void ReadPixels(png_structp png, png_infop info, PictureRows* rows) {
    const PictureRows& image = *rows;
    const int passes = RequestBgra(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(image.width()) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(image.height()) ||
        png_get_rowbytes(png, info) != image.rowBytes())
        png_error(png, "unexpected layout");
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t y = 0; y < image.height(); ++y)
            png_read_row(png, TargetRow(png, rows, y, passes > 1), nullptr);
    if (!rows->Finish()) png_error(png, "incomplete");
}

// Reads the header, reports the size and, when `target` is given, decodes into it.
HRESULT RunReader(const uint8_t* data, size_t size, PictureRows* target, int32_t* width,
                  int32_t* height) {
    MemoryReader reader{data, size, 0};
    png_structp png = nullptr;
    png_infop info = nullptr;
    if (!CreateReader(&reader, &png, &info)) return E_OUTOFMEMORY;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return target != nullptr && target->outOfMemory() ? E_OUTOFMEMORY : E_FAIL;
    }
    png_read_info(png, info);
    *width = static_cast<int32_t>(png_get_image_width(png, info));
    *height = static_cast<int32_t>(png_get_image_height(png, info));
    if (target != nullptr) ReadPixels(png, info, target);
    png_destroy_read_struct(&png, &info, nullptr);
    return S_OK;
}

}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

HRESULT ReadPngSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
    return RunReader(data, size, nullptr, width, height);
}

HRESULT DecodePng(const uint8_t* data, size_t size, PictureRows* out) {
    int32_t fileWidth = 0, fileHeight = 0;
    return RunReader(data, size, out, &fileWidth, &fileHeight);
}

}  // namespace quenlet

// libjpeg reports errors through error_exit, which must not return. It longjmps back into
// the function that set up the decompressor; those functions hold no C++ object with a
// destructor, so the jump skips nothing, and their error branch destroys the decompressor.
#include "JpegCodec.h"

// clang-format off
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

#include <jerror.h>
// clang-format on

namespace quenlet {
namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
    jmp_buf jump;
};

// A progressive file may hold any number of scans, each of which costs a pass over the
// whole picture; a few hundred is far more than any encoder writes.
constexpr int kMaxScans = 500;

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

// Level -1 is a warning about damaged data. Running out of data is only a warning to libjpeg,
// which pads the picture with grey and carries on; a truncated file must fail instead.
// Other warnings (stray bytes before a marker and the like) leave a usable picture.
void JumpOnTruncation(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpOnError(cinfo);
}

void DiscardMessage(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        JumpOnError(cinfo);
}

void InstallErrorTrap(jpeg_decompress_struct* cinfo, ErrorTrap* trap) {
    cinfo->err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = JumpOnError;
    trap->manager.emit_message = JumpOnTruncation;
    trap->manager.output_message = DiscardMessage;
}

// Creates the decompressor reading `data`. The scan limit is checked through libjpeg's
// progress callback, which must be set after creation: creation clears the structure.
void StartReading(jpeg_decompress_struct* cinfo, jpeg_progress_mgr* progress, const uint8_t* data,
                  size_t size) {
    jpeg_create_decompress(cinfo);
    // Without a backing store, libjpeg fails a request beyond this instead of making it.
    cinfo->mem->max_memory_to_use = kMaxJpegWorkMemory;
    progress->progress_monitor = LimitScans;
    cinfo->progress = progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
}

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

bool HasBgraConversion(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB || IsCmyk(space);
}

// libjpeg delivers CMYK as stored. Adobe's writers store the inks inverted (255 = no ink),
// which the Adobe marker tells; then red is simply C x K, otherwise (255 - C) x (255 - K).
void CmykRowToBgra(uint8_t* row, int32_t width, bool inverted) {
    for (int32_t x = 0; x < width; ++x, row += 4) {
        int c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = static_cast<uint8_t>((y * k + 127) / 255);
        row[1] = static_cast<uint8_t>((m * k + 127) / 255);
        row[2] = static_cast<uint8_t>((c * k + 127) / 255);
        row[3] = 255;
    }
}

// Where row y goes. A failure to get memory jumps out like any other error, and the caller
// tells the two apart by the rows' outOfMemory().
JSAMPROW TargetRow(jpeg_decompress_struct* cinfo, PictureRows* rows, int32_t y) {
    uint8_t* row = rows->Row(y);
    if (row == nullptr) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    return row;
}

// Where decoded pixels go, reduced by `reduction`.
struct PixelRequest {
    int reduction;
    PictureRows* rows;
};

// Runs inside RunDecompressor's error trap, so errors may jump out of it.
void DecodePixels(jpeg_decompress_struct* cinfo, PixelRequest* request) {
    const PictureRows& image = *request->rows;
    const bool cmyk = IsCmyk(cinfo->jpeg_color_space);
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo->scale_num = 1;
    cinfo->scale_denom = static_cast<unsigned int>(request->reduction);
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != static_cast<JDIMENSION>(image.width()) ||
        cinfo->output_height != static_cast<JDIMENSION>(image.height()) ||
        cinfo->output_components != 4)
        ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row =
            TargetRow(cinfo, request->rows, static_cast<int32_t>(cinfo->output_scanline));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) ERREXIT(cinfo, JERR_INPUT_EOF);
        if (cmyk) CmykRowToBgra(row, image.width(), cinfo->saw_Adobe_marker);
    }
    if (!request->rows->Finish()) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
}

// Reads the header, reports the full size and, when `pixels` is given, decodes into it.
HRESULT RunDecompressor(const uint8_t* data, size_t size, PixelRequest* pixels, int32_t* width,
                        int32_t* height) {
    jpeg_decompress_struct cinfo{};
    ErrorTrap trap;
    jpeg_progress_mgr progress{};
    InstallErrorTrap(&cinfo, &trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return pixels != nullptr && pixels->rows->outOfMemory() ? E_OUTOFMEMORY : E_FAIL;
    }
    StartReading(&cinfo, &progress, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!HasBgraConversion(cinfo.jpeg_color_space)) ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    *width = static_cast<int32_t>(cinfo.image_width);
    *height = static_cast<int32_t>(cinfo.image_height);
    if (pixels != nullptr) DecodePixels(&cinfo, pixels);
    jpeg_destroy_decompress(&cinfo);
    return S_OK;
}

}  // namespace

bool HasJpegSignature(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

HRESULT ReadJpegSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
    return RunDecompressor(data, size, nullptr, width, height);
}

HRESULT DecodeJpeg(const uint8_t* data, size_t size, int reduction, PictureRows* out) {
    PixelRequest request{reduction, out};
    int32_t fullWidth = 0, fullHeight = 0;
    return RunDecompressor(data, size, &request, &fullWidth, &fullHeight);
}

}  // namespace quenlet

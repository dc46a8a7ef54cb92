/*
 * Tells PNG from JPEG by signature and sends each call to the matching codec. ReadImageHeader
 * fills the EncodedImage the other functions work from. The factor ChooseReduction returns must go
 * to both DecodedSize and DecodeImage, because the JPEG decoder fails when its output differs from
 * the sides the rows were started with.
 */
#include "EncodedImage.h"

#include "JpegCodec.h"
#include "PictureLimits.h"
#include "PngCodec.h"

namespace quenlet {
namespace {

// Rounds up, so a side of 1001 reduced by 8 gives 126, not 125.
int32_t ReducedSide(int32_t side, int reduction) { return (side + reduction - 1) / reduction; }

}  // namespace

HRESULT ReadImageHeader(const uint8_t* data, size_t size, EncodedImage* image) {
    EncodedImage read{data, size, ImageFormat::Png, 0, 0};
    HRESULT hr = E_FAIL;
    if (HasPngSignature(data, size)) {
        hr = ReadPngSize(data, size, &read.width, &read.height);
    } else if (HasJpegSignature(data, size)) {
        read.format = ImageFormat::Jpeg;
        hr = ReadJpegSize(data, size, &read.width, &read.height);
    }
    if (FAILED(hr)) return hr;
    if (!IsAcceptedPictureSize(read.width, read.height)) return E_FAIL;
    *image = read;
    return S_OK;
}

int ChooseReduction(const EncodedImage& image, int64_t neededWidth, int64_t neededHeight) {
    if (image.format != ImageFormat::Jpeg) return 1;
    // Largest factor first: 4000 x 3000 with 900 x 700 needed fails at 8 (500 x 375) and returns 4
    // (1000 x 750).
    for (int reduction : {8, 4, 2})
        if (ReducedSide(image.width, reduction) >= neededWidth &&
            ReducedSide(image.height, reduction) >= neededHeight)
            return reduction;
    return 1;
}

void DecodedSize(const EncodedImage& image, int reduction, int32_t* width, int32_t* height) {
    *width = ReducedSide(image.width, reduction);
    *height = ReducedSide(image.height, reduction);
}

HRESULT DecodeImage(const EncodedImage& image, int reduction, PictureRows* out) {
    if (image.format == ImageFormat::Jpeg)
        return DecodeJpeg(image.data, image.size, reduction, out);
    if (reduction != 1) return E_INVALIDARG;
    return DecodePng(image.data, image.size, out);
}

}  // namespace quenlet

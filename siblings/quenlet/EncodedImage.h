// One compressed picture inside an opened file, and the two operations the decoder
// needs on it: learning its size from the header, and decoding its pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PictureRows.h"
#include "VOM_Types.h"

namespace quenlet {

enum class ImageFormat { Png, Jpeg };

struct EncodedImage {
    const uint8_t* data = nullptr;  // points into the bytes of the open file
    size_t size = 0;
    ImageFormat format = ImageFormat::Png;
    int32_t width = 0;
    int32_t height = 0;
};

// Recognises the format by its signature and reads the size from the header. E_FAIL when
// the bytes are no picture we read, the header is damaged or the size is out of bounds.
HRESULT ReadImageHeader(const uint8_t* data, size_t size, EncodedImage* image);

// The largest reduction (1, 2, 4 or 8) after which the image still has at least
// neededWidth x neededHeight pixels. JPEG pictures are reduced by the codec itself while
// decoding, which costs far less than decoding in full and filtering; PNG gives 1.
int ChooseReduction(const EncodedImage& image, int64_t neededWidth, int64_t neededHeight);

// The size of the image decoded reduced by `reduction`: its sides divided, rounded up.
void DecodedSize(const EncodedImage& image, int reduction, int32_t* width, int32_t* height);

// Decodes the whole image, reduced by a factor ChooseReduction gave, into `out`, started
// at DecodedSize.
HRESULT DecodeImage(const EncodedImage& image, int reduction, PictureRows* out);

}  // namespace quenlet

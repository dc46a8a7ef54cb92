// A layer blur as a job of the worker pool: the job's area, kept inside its buffer, blurred
// in place by the image library with the blur the output quality affords, or, for an 8-bit
// plane, with the mask blur.
#include <limits>

#include "engine/CPicture.h"
#include "platform/Rect.h"

uint32_t CPicture::BlurLayerJob(void* argument) {
    const auto* job = static_cast<const BlurJob*>(argument);
    if (!job || !job->Picture) return static_cast<uint32_t>(E_INVALIDARG);
    if (!job->Bits) return 0;
    const bool plane = job->BytesPerPixel == 1;
    if (!plane && job->BytesPerPixel != 4) return static_cast<uint32_t>(E_INVALIDARG);
    // The pitch in bytes must fit the library's 32-bit argument.
    if (job->StridePixels > std::numeric_limits<int32_t>::max() / job->BytesPerPixel)
        return static_cast<uint32_t>(E_INVALIDARG);
    // The area comes from layer geometry that may reach past the buffer; only its inside is
    // blurred, and an area wholly outside is nothing to do.
    const RECT buffer{0, 0, job->StridePixels, job->Rows};
    RECT area;
    if (!platform::IntersectRect(&area, &job->Rect, &buffer)) return 0;
    ::Velmora* library = job->Picture->Velmora;
    if (!library) return static_cast<uint32_t>(E_FAIL);
    const int32_t pitch = job->StridePixels * job->BytesPerPixel;
    BYTE* first = job->Bits + static_cast<ptrdiff_t>(area.top) * pitch +
                  static_cast<ptrdiff_t>(area.left) * job->BytesPerPixel;
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    const auto radius = static_cast<float>(job->Radius);
    HRESULT hr;
    if (plane)
        hr = library->BlurMask(first, width, height, pitch, radius);
    else if (TakesFastBlur(job->Picture->Output.OutputQuality))
        hr = library->BlurImageFast(first, width, height, pitch, radius);
    else
        hr = library->BlurImage(first, width, height, pitch, radius);
    return static_cast<uint32_t>(hr);
}

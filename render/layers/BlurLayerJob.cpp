// A layer blur, as a job of the worker pool or shared among the pool's threads in bands:
// the job's area, kept inside its buffer, blurred in place by the image library with the
// blur the output quality affords, or, for an 8-bit plane, with the mask blur.
#include <limits>

#include "Velmora.h"
#include "base/RowBands.h"
#include "platform/Rect.h"
#include "render/layers/BlurJob.h"

namespace {

// The part of a job's buffer to blur and the blur to take.
struct BlurTarget {
    ::Velmora* library;
    BYTE* first;
    int32_t width;
    int32_t height;
    int32_t pitch;
    float radius;
    VelmoraBlurKind kind;
};

// S_OK with the target, S_FALSE when there is nothing to blur, else why not.
HRESULT TargetOf(const BlurJob* job, BlurTarget* target) {
    if (!job) return E_INVALIDARG;
    if (!job->Bits) return S_FALSE;
    const bool plane = job->BytesPerPixel == 1;
    if (!plane && job->BytesPerPixel != 4) return E_INVALIDARG;
    // The pitch in bytes must fit the library's 32-bit argument.
    if (job->StridePixels > std::numeric_limits<int32_t>::max() / job->BytesPerPixel)
        return E_INVALIDARG;
    // The area comes from layer geometry that may reach past the buffer; only its inside is
    // blurred, and an area wholly outside is nothing to do.
    const RECT buffer{0, 0, job->StridePixels, job->Rows};
    RECT area;
    if (!platform::IntersectRect(&area, &job->Rect, &buffer)) return S_FALSE;
    if (!job->Library) return E_FAIL;
    const int32_t pitch = job->StridePixels * job->BytesPerPixel;
    VelmoraBlurKind kind = kVelmoraBlurMask;
    if (!plane)
        kind = TakesFastBlur(job->OutputQuality) ? kVelmoraBlurImageFast : kVelmoraBlurImage;
    *target = {job->Library,
               job->Bits + static_cast<ptrdiff_t>(area.top) * pitch +
                   static_cast<ptrdiff_t>(area.left) * job->BytesPerPixel,
               area.right - area.left,
               area.bottom - area.top,
               pitch,
               static_cast<float>(job->Radius),
               kind};
    return S_OK;
}

// Lines a blur's band holds a whole number of: the library's runs are 4 rows and 8 columns
// of pixels, 16 and 32 of mask bytes.
constexpr int32_t kBlurBandUnit = 32;

}  // namespace

uint32_t BlurLayerJob(void* argument) {
    BlurTarget t{};
    const HRESULT found = TargetOf(static_cast<const BlurJob*>(argument), &t);
    if (found != S_OK) return static_cast<uint32_t>(found == S_FALSE ? S_OK : found);
    HRESULT hr;
    if (t.kind == kVelmoraBlurMask)
        hr = t.library->BlurMask(t.first, t.width, t.height, t.pitch, t.radius);
    else if (t.kind == kVelmoraBlurImageFast)
        hr = t.library->BlurImageFast(t.first, t.width, t.height, t.pitch, t.radius);
    else
        hr = t.library->BlurImage(t.first, t.width, t.height, t.pitch, t.radius);
    return static_cast<uint32_t>(hr);
}

HRESULT BlurLayerInBands(const BlurJob& job, CThreadPool& pool, uint32_t threads) {
    BlurTarget t{};
    const HRESULT found = TargetOf(&job, &t);
    if (found != S_OK) return found == S_FALSE ? S_OK : found;
    // Every row before any column: the column passes read the rows' results.
    HRESULT hr = RunRowBands(pool, threads, PlanRowBands(0, t.height, t.width, kBlurBandUnit),
                             [&](int32_t begin, int32_t end) {
                                 return t.library->BlurRows(t.first, t.width, t.height, t.pitch,
                                                            t.radius, t.kind, begin, end - begin);
                             });
    if (FAILED(hr)) return hr;
    hr = RunRowBands(pool, threads, PlanRowBands(0, t.width, t.height, kBlurBandUnit),
                     [&](int32_t begin, int32_t end) {
                         return t.library->BlurColumns(t.first, t.width, t.height, t.pitch,
                                                       t.radius, t.kind, begin, end - begin);
                     });
    return hr;
}

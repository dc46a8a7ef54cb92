#include "render/layers/CBorder.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "platform/SystemInfo.h"
#include "render/compose/ImageRecord.h"

CBorder GlobalBorder;

namespace {

ImageRecord EmptyImage() {
    ImageRecord image{};
    image.Invalid = 1;
    image.HeapThreshold = static_cast<int32_t>(platform::PageSize());
    image.UseVirtualAlloc = 1;
    return image;
}

bool IsUsableRadius(float r) { return std::isfinite(r) && r >= 0.0f && r <= CBorder::kMaxRadius; }

// The integer part, plus one when the radius exceeds it.
int32_t HalfSize(float r) {
    const auto whole = static_cast<int32_t>(r);
    return static_cast<float>(whole) < r ? whole + 1 : whole;
}

// Kernel value at offset (i, j) >= 0: 255 inside the ellipse of half-axes (rx, ry), -255
// outside, a two-pixel ramp across it, all in single precision. With a zero radius the
// ellipse is a segment on the other axis, where the distance along the ray is the plain
// difference (the general form would divide 0 by 0 there).
int16_t KernelValue(int32_t i, int32_t j, float rx, float ry) {
    if (i == 0 && j == 0) return 255;
    const auto ii = static_cast<float>(i * i);
    const auto jj = static_cast<float>(j * j);
    const auto distance2 = static_cast<float>(i * i + j * j);
    const float denominator = ry * ry * ii + rx * rx * jj;
    float d = 0.0f;
    if (denominator == 0.0f)
        d = i == 0 ? ry - static_cast<float>(j) : rx - static_cast<float>(i);
    else
        d = rx * ry * std::sqrt(distance2 / denominator) - std::sqrt(distance2);
    if (d > 1.0f) return 255;
    if (d < -1.0f) return -255;
    return static_cast<int16_t>(d * 255.0f);
}

// The work images hold one byte a pixel; they are kept while their size is unchanged.
HRESULT ReserveWorkImage(ImageRecord* image, int32_t width, int32_t height) {
    if (image->Allocated && image->Width == width && image->Height == height) return S_OK;
    return AllocImageRecord(image, width, height, 1);
}

OutlineMask ViewOf(const ImageRecord& image) {
    return {image.Bits, image.Width, image.Height, image.RowBytes()};
}

}  // namespace

CBorder::CBorder() : InnerWork(EmptyImage()), OuterWork(EmptyImage()) {}

CBorder::~CBorder() {
    CAutoLock hold(&CacheLock);
    kernelUses_.clear();
    kernels_.clear();
    OuterWork.Reset();
    InnerWork.Reset();
}

HRESULT CBorder::GetKernel(const int16_t** kernel, int32_t size[2], float rx, float ry) {
    if (!kernel || !size) return E_POINTER;
    *kernel = nullptr;
    size[0] = size[1] = 0;
    if (!IsUsableRadius(rx) || !IsUsableRadius(ry)) return E_INVALIDARG;
    const std::pair<float, float> key{rx, ry};
    try {
        auto found = kernels_.find(key);
        if (found == kernels_.end()) {
            const int32_t cx = HalfSize(rx), cy = HalfSize(ry);
            const size_t span = 2 * static_cast<size_t>(cx) + 1;
            const size_t rows = 2 * static_cast<size_t>(cy) + 1;
            std::unique_ptr<int16_t[]> values(new (std::nothrow) int16_t[span * rows]);
            if (!values) return E_OUTOFMEMORY;
            // One quadrant is evaluated, the rest mirrored: the value depends on |i|, |j|.
            for (int32_t j = 0; j <= cy; ++j)
                for (int32_t i = 0; i <= cx; ++i) {
                    const int16_t q = KernelValue(i, j, rx, ry);
                    for (const int32_t row : {cy - j, cy + j})
                        for (const int32_t column : {cx - i, cx + i})
                            values[static_cast<size_t>(row) * span + column] = q;
                }
            const int16_t* pointer = values.get();
            auto uses = kernelUses_.emplace(pointer, 0).first;
            try {
                found = kernels_.emplace(key, Kernel{std::move(values), cx, cy}).first;
            } catch (const std::bad_alloc&) {
                kernelUses_.erase(uses);
                return E_OUTOFMEMORY;
            }
        }
        const Kernel& k = found->second;
        ++kernelUses_[k.values.get()];
        *kernel = k.values.get();
        size[0] = k.cx;
        size[1] = k.cy;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CBorder::Acquire(float rx, float ry, BorderKernel* kernel) {
    if (!kernel) return E_POINTER;
    CacheLock.Enter();
    int32_t size[2] = {0, 0};
    const int16_t* values = nullptr;
    const HRESULT hr = GetKernel(&values, size, rx, ry);
    if (FAILED(hr)) {
        CacheLock.Leave();
        return hr;
    }
    *kernel = {values, size[0], size[1]};
    return S_OK;
}

void CBorder::Release(const BorderKernel& kernel) {
    const auto found = kernelUses_.find(kernel.values);
    if (found != kernelUses_.end() && found->second > 0) --found->second;
    CacheLock.Leave();
}

HRESULT CBorder::DrawBorder(int32_t type, const OutlinePicture& picture, const OutlineMask& mask,
                            float rx, float ry, const OutlineThreads& threads) {
    switch (type) {
        case 0:
            return DrawBorderType0(picture, mask, rx, ry, *this, threads);
        case 1:
            return DrawBorderType1(picture, mask, rx, ry, *this, threads);
        case 2:
            break;
        default:
            return E_INVALIDARG;
    }
    if (!picture.pixels || !mask.pixels || mask.width < 0 || mask.height < 0) return E_INVALIDARG;
    // An empty mask holds only an empty picture, whose centred band is as empty as its outer
    // one; no work image is needed for it.
    if (mask.width == 0 || mask.height == 0)
        return DrawBorderType1(picture, mask, rx, ry, *this, threads);
    CAutoLock hold(&CacheLock);
    if (FAILED(ReserveWorkImage(&InnerWork, mask.width, mask.height)) ||
        FAILED(ReserveWorkImage(&OuterWork, mask.width, mask.height)))
        return E_OUTOFMEMORY;
    return DrawBorderType2(picture, mask, rx, ry, *this, ViewOf(InnerWork), ViewOf(OuterWork),
                           threads);
}

HRESULT CBorder::ClearCache() {
    CAutoLock hold(&CacheLock);
    InnerWork.Reset();
    OuterWork.Reset();
    for (auto k = kernels_.begin(); k != kernels_.end();) {
        const auto uses = kernelUses_.find(k->second.values.get());
        if (uses != kernelUses_.end() && uses->second > 0) {
            ++k;
            continue;
        }
        if (uses != kernelUses_.end()) kernelUses_.erase(uses);
        k = kernels_.erase(k);
    }
    return S_OK;
}

size_t CBorder::KernelCount() {
    CAutoLock hold(&CacheLock);
    return kernels_.size();
}

int32_t CBorder::UsesOf(const int16_t* kernel) {
    CAutoLock hold(&CacheLock);
    const auto found = kernelUses_.find(kernel);
    return found == kernelUses_.end() ? 0 : found->second;
}

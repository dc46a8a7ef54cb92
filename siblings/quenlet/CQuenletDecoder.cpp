/*
 * Loads a whole picture file into memory, reads the headers of the pictures it needs and plans
 * their delivery, leaving the pixels to each Decode call. Open moves the object to its open state,
 * in which the size getters and Decode work; before that, or after Close, they return E_FAIL.
 * Stereo settings come in through SetMpoSecondView and SetOption and must precede Open, which
 * fixes them in the plan. Both interfaces share one reference count, and the last Release deletes
 * the object.
 */
#include "CQuenletDecoder.h"

#include <new>
#include <string_view>

#include "DeliverPictures.h"
#include "MpoImages.h"
#include "Path.h"
#include "PictureLimits.h"

namespace quenlet {

HRESULT CQuenletDecoder::QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_Quenlet)) {
        *out = static_cast<Quenlet*>(this);
    } else if (IsEqualGUID(iid, IID_QuenletOptions)) {
        *out = static_cast<QuenletOptions*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

uint32_t CQuenletDecoder::AddRef() { return ++references_; }

uint32_t CQuenletDecoder::Release() {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT CQuenletDecoder::Open(const WCHAR* path) {
    if (path == nullptr) return E_POINTER;
    if (path[0] == 0) return E_INVALIDARG;
    // Taken over before the file is read, so a failed read uses the settings up too; a null or
    // empty path has already returned, leaving them and any open file alone.
    const StereoRequest request = nextRequest_;
    nextRequest_ = {};
    Close();
    try {
        if (!platform::ReadWholeFile(std::u16string_view(path), &file_)) {
            Close();
            return E_FAIL;
        }
        std::vector<EncodedImage> pictures;
        HRESULT hr = ReadPictures(PicturesWanted(request), &pictures);
        if (FAILED(hr)) {
            Close();
            return hr;
        }
        SIZE sizes[kMaxPlanPictures] = {};
        for (size_t i = 0; i < pictures.size(); ++i)
            sizes[i] = {pictures[i].width, pictures[i].height};
        plan_ = PlanDelivery(request, sizes, pictures.size());
        pictures_ = std::move(pictures);
        // Set last, so a failure on the way never leaves the object open with a partial plan.
        open_ = true;
        return S_OK;
    } catch (const std::bad_alloc&) {
        Close();
        return E_OUTOFMEMORY;
    }
}

// The first picture is the whole file; a request for more looks for the pictures of a
// multi-picture file, and makes do with fewer when there are none.
HRESULT CQuenletDecoder::ReadPictures(size_t wanted, std::vector<EncodedImage>* pictures) const {
    std::vector<ByteRange> ranges{{0, file_.size()}};
    if (wanted > 1) {
        std::vector<ByteRange> found = LocateMpoImages(file_.data(), file_.size(), wanted);
        if (!found.empty()) ranges = std::move(found);
    }
    for (const ByteRange& range : ranges) {
        EncodedImage picture;
        // One unreadable header fails the whole Open, even if the other pictures are good.
        const HRESULT hr = ReadImageHeader(file_.data() + range.offset, range.size, &picture);
        if (FAILED(hr)) return hr;
        pictures->push_back(picture);
    }
    return S_OK;
}

HRESULT CQuenletDecoder::GetHeight(int32_t* height) {
    if (height == nullptr) return E_POINTER;
    if (!open_) return E_FAIL;
    *height = plan_.height;
    return S_OK;
}

HRESULT CQuenletDecoder::GetWidth(int32_t* width) {
    if (width == nullptr) return E_POINTER;
    if (!open_) return E_FAIL;
    *width = plan_.width;
    return S_OK;
}

HRESULT CQuenletDecoder::Decode(BYTE* dst, int32_t width, int32_t height, int32_t pitch) {
    if (dst == nullptr) return E_POINTER;
    // Compared in 64 bits so that width * 4 cannot overflow; a width of 100 needs a pitch of at
    // least 400, and a negative pitch is refused.
    if (width <= 0 || height <= 0 || width > kMaxDecodeSide || height > kMaxDecodeSide ||
        int64_t{pitch} < int64_t{width} * 4)
        return E_INVALIDARG;
    if (!open_) return E_FAIL;
    try {
        return DeliverPictures(plan_, pictures_.data(), &delivery_, dst, width, height, pitch);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CQuenletDecoder::Close() {
    open_ = false;
    plan_ = {};
    // These entries point into file_, so they go before its bytes do.
    pictures_.clear();
    delivery_ = DeliveryMemory{};
    // Swapping with an empty vector frees the file's memory, which clear() would keep reserved.
    std::vector<unsigned char>().swap(file_);
    return S_OK;
}

HRESULT CQuenletDecoder::SetMpoSecondView(uint32_t second) {
    if (second > 1) return E_INVALIDARG;
    nextRequest_.mpoSecondView = second == 1;
    return S_OK;
}

HRESULT CQuenletDecoder::SetOption(uint32_t id, const uint32_t* value) {
    if (value == nullptr) return E_POINTER;
    switch (id) {
        case QuenletOptionDecode:
            decodeOption_ = *value;
            return S_OK;
        case QuenletOptionView:
            nextRequest_.view = *value;
            return S_OK;
        case QuenletOptionJpsLayout:
            nextRequest_.jpsLayout = *value;
            return S_OK;
    }
    return E_INVALIDARG;
}

}  // namespace quenlet

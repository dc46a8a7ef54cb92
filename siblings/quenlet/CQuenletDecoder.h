// The decoder object: one open picture file, its stereoscopic settings, and the option
// interface through which they are given (the same object answers both interfaces).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "DeliverPictures.h"
#include "EncodedImage.h"
#include "Quenlet.h"
#include "StereoPlan.h"

namespace quenlet {

class CQuenletDecoder final : public Quenlet, public QuenletOptions {
public:
    CQuenletDecoder() = default;
    CQuenletDecoder(const CQuenletDecoder&) = delete;
    CQuenletDecoder& operator=(const CQuenletDecoder&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT Open(const WCHAR* path) override;
    HRESULT GetHeight(int32_t* height) override;
    HRESULT GetWidth(int32_t* width) override;
    HRESULT Decode(BYTE* dst, int32_t width, int32_t height, int32_t pitch) override;
    HRESULT Close() override;
    HRESULT SetMpoSecondView(uint32_t second) override;

    HRESULT SetOption(uint32_t id, const uint32_t* value) override;

private:
    ~CQuenletDecoder() = default;
    HRESULT ReadPictures(size_t wanted, std::vector<EncodedImage>* pictures) const;

    std::atomic<uint32_t> references_{1};
    // Stored for the host; no value of it changes how pictures are decoded.
    uint32_t decodeOption_ = 0;
    // Settings for the next Open, which takes them over, so that they never carry over to a
    // file opened later without them.
    StereoRequest nextRequest_;
    std::vector<unsigned char> file_;
    std::vector<EncodedImage> pictures_;  // point into file_
    DeliveryPlan plan_;
    DeliveryMemory delivery_;  // the last decode's memory, reused by the next
    bool open_ = false;
};

}  // namespace quenlet

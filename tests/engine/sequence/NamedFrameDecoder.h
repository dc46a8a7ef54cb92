// A decoder for the image-sequence tests that tells frames apart by their file name: the
// file "f<n>.<extension>" (n below 256) decodes to FramePixel(n, x, y) at each x, y.
// A test can make files fail to open, and can hold the decode of one file until it lets it
// go, so that it acts while the preload thread is in the middle of that frame. It may be
// used from the preload thread and the test's thread at once. It stands in for the engine's
// decoder (CPicture::Decoder), so it must outlive the engine.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Quenlet.h"
#include "engine/CPicture.h"
#include "tests/engine/source/PaddedPicture.h"

// Grey n, so that its AYUV form is known (V = U = 128, Y = n), with the place in the alpha
// byte; x below 16, y below 15.
constexpr uint32_t FramePixel(uint32_t n, int32_t x, int32_t y) {
    return Bgra(n, n, n, 255 - static_cast<uint32_t>(x) - 16 * static_cast<uint32_t>(y));
}
// The first pixel of frame n.
constexpr uint32_t FrameColour(uint32_t n) { return FramePixel(n, 0, 0); }

inline std::u16string FrameName(uint32_t n) {
    const std::string number = std::to_string(n);
    std::u16string name = u"f";
    name.append(number.begin(), number.end());
    return name + u".png";
}

class NamedFrameDecoder final : public Quenlet {
public:
    explicit NamedFrameDecoder(int32_t width = 4, int32_t height = 2)
        : width_(width), height_(height) {}

    void InstallIn(CPicture* picture) {
        if (picture->Decoder) picture->Decoder->Release();
        picture->Decoder = this;
    }

    void FailToOpen(const std::u16string& name) {
        const std::lock_guard<std::mutex> lock(mutex_);
        failing_.insert(name);
    }
    // The next decode of name waits until LetGo.
    void HoldDecodeOf(const std::u16string& name) {
        const std::lock_guard<std::mutex> lock(mutex_);
        heldName_ = name;
    }
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return holding_; });
    }
    void LetGo() {
        const std::lock_guard<std::mutex> lock(mutex_);
        heldName_.clear();
        changed_.notify_all();
    }
    // The names of the files opened, in order.
    std::vector<std::u16string> Opened() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return opened_;
    }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (IsEqualGUID(iid, IID_Quenlet) || IsEqualGUID(iid, IID_IUnknown)) {
            *out = static_cast<Quenlet*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    HRESULT Open(const WCHAR* path) override {
        const std::u16string full(path);
        const std::lock_guard<std::mutex> lock(mutex_);
        current_ = full.substr(full.find_last_of(u"/\\") + 1);
        opened_.push_back(current_);
        return failing_.count(current_) ? E_FAIL : S_OK;
    }
    HRESULT GetWidth(int32_t* width) override {
        *width = width_;
        return S_OK;
    }
    HRESULT GetHeight(int32_t* height) override {
        *height = height_;
        return S_OK;
    }
    HRESULT Decode(BYTE* dst, int32_t width, int32_t height, int32_t pitch) override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!heldName_.empty() && current_ == heldName_) {
            holding_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return heldName_.empty(); });
            holding_ = false;
        }
        const uint32_t n = NumberOf(current_);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                for (int i = 0; i < 4; ++i)
                    dst[static_cast<ptrdiff_t>(y) * pitch + x * 4 + i] =
                        static_cast<BYTE>(FramePixel(n, x, y) >> (8 * i));
        return S_OK;
    }
    HRESULT Close() override { return S_OK; }
    HRESULT SetMpoSecondView(uint32_t) override { return S_OK; }

private:
    static uint32_t NumberOf(const std::u16string& name) {
        uint32_t n = 0;
        for (size_t i = 1; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i)
            n = n * 10 + (name[i] - u'0');
        return n;
    }

    const int32_t width_;
    const int32_t height_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::u16string> failing_;
    std::u16string heldName_;
    bool holding_ = false;
    std::u16string current_;
    std::vector<std::u16string> opened_;
};

// A decoder that records what the engine asks of it and answers as a test sets it up. It
// stands in for the engine's decoder object (CPicture::Decoder), so it must outlive the
// engine; the engine's Release of it at destruction is only counted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Quenlet.h"
#include "engine/CPicture.h"
#include "tests/support/EngineHandle.h"

class RecordingDecoder final : public Quenlet, public QuenletOptions {
public:
    // Set up by the test.
    bool OffersOptions = true;
    HRESULT OpenResult = S_OK;
    HRESULT DecodeResult = S_OK;
    int32_t Width = 64;
    int32_t Height = 48;
    // The pixel (B, G, R, A from the low byte up) written at (x, y) of a width x height decode.
    std::function<uint32_t(int32_t x, int32_t y, int32_t width, int32_t height)> Pixel =
        [](int32_t, int32_t, int32_t, int32_t) { return 0xFF102030u; };

    // Recorded, in call order: "option <id>=<value>", "mpo <n>", "open", "width", "height",
    // "decode", "close".
    std::vector<std::string> Calls;
    std::map<uint32_t, uint32_t> Options;
    std::optional<uint32_t> MpoSecondView;
    std::u16string OpenedPath;
    SIZE DecodedSize{};
    int32_t DecodedPitch = 0;

    // Replaces the engine's own decoder with this one.
    void InstallIn(CPicture* picture) {
        if (picture->Decoder) picture->Decoder->Release();
        picture->Decoder = this;
    }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (IsEqualGUID(iid, IID_QuenletOptions) && OffersOptions) {
            *out = static_cast<QuenletOptions*>(this);
            return S_OK;
        }
        if (IsEqualGUID(iid, IID_Quenlet) || IsEqualGUID(iid, IID_IUnknown)) {
            *out = static_cast<Quenlet*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    HRESULT SetOption(uint32_t id, const uint32_t* value) override {
        Options[id] = *value;
        Calls.push_back("option " + std::to_string(id) + "=" + std::to_string(*value));
        return S_OK;
    }
    HRESULT SetMpoSecondView(uint32_t second) override {
        MpoSecondView = second;
        Calls.push_back("mpo " + std::to_string(second));
        return S_OK;
    }
    HRESULT Open(const WCHAR* path) override {
        OpenedPath = path;
        Calls.push_back("open");
        return OpenResult;
    }
    HRESULT GetWidth(int32_t* width) override {
        Calls.push_back("width");
        *width = Width;
        return S_OK;
    }
    HRESULT GetHeight(int32_t* height) override {
        Calls.push_back("height");
        *height = Height;
        return S_OK;
    }
    HRESULT Decode(BYTE* dst, int32_t width, int32_t height, int32_t pitch) override {
        Calls.push_back("decode");
        DecodedSize = {width, height};
        DecodedPitch = pitch;
        if (FAILED(DecodeResult)) return DecodeResult;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t p = Pixel(x, y, width, height);
                BYTE* at = dst + static_cast<ptrdiff_t>(y) * pitch + x * 4;
                for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(p >> (8 * i));
            }
        return DecodeResult;
    }
    HRESULT Close() override {
        Calls.push_back("close");
        return S_OK;
    }
};

// An engine whose decoder is a RecordingDecoder; the decoder outlives the engine.
struct RecordedEngine {
    RecordedEngine() { decoder.InstallIn(p); }
    RecordingDecoder decoder;
    EngineHandle engine;
    CPicture* p = engine.picture();
};

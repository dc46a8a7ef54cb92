// Interface of the Quenlet picture decoder module (libQuenlet.so): one open picture file
// at a time, decoded whole and scaled into a caller's buffer as 32-bit B, G, R, A.
// Created through the module's class factory (DllGetClassObject).
#pragma once

#include <cstdint>

#include "Com.h"
#include "VOM_Types.h"

inline constexpr GUID CLSID_Quenlet = {
    0x6a1f3c2e, 0x41b7, 0x4c0d, {0x9e, 0x52, 0x13, 0x8a, 0x7d, 0x04, 0xc1, 0x5b}};
inline constexpr GUID IID_Quenlet = {
    0x6a1f3c2f, 0x41b7, 0x4c0d, {0x9e, 0x52, 0x13, 0x8a, 0x7d, 0x04, 0xc1, 0x5b}};
inline constexpr GUID IID_QuenletOptions = {
    0x6a1f3c30, 0x41b7, 0x4c0d, {0x9e, 0x52, 0x13, 0x8a, 0x7d, 0x04, 0xc1, 0x5b}};

class Quenlet : public IUnknown {
public:
    // Opens a picture file (closing one still open); negative when it cannot be opened.
    virtual HRESULT Open(const WCHAR* path) = 0;
    virtual HRESULT GetHeight(int32_t* height) = 0;
    virtual HRESULT GetWidth(int32_t* width) = 0;
    // The whole open picture scaled to width x height into dst (pitch bytes per row);
    // for a side-by-side picture the width covers both views.
    virtual HRESULT Decode(BYTE* dst, int32_t width, int32_t height, int32_t pitch) = 0;
    virtual HRESULT Close() = 0;
    // For MPO files, before Open: 1 decodes the second view.
    virtual HRESULT SetMpoSecondView(uint32_t second) = 0;

protected:
    ~Quenlet() = default;
};

// Option ids of QuenletOptions::SetOption.
enum QuenletOptionId : uint32_t {
    QuenletOptionDecode = 2,     // the engine's decode option
    QuenletOptionView = 3,       // view selection 0, 1, 2
    QuenletOptionJpsLayout = 4,  // side-by-side layout of JPS files, 2 to 5
};

class QuenletOptions : public IUnknown {
public:
    virtual HRESULT SetOption(uint32_t id, const uint32_t* value) = 0;

protected:
    ~QuenletOptions() = default;
};

#define QUENLET_EXPORT extern "C" __attribute__((visibility("default")))

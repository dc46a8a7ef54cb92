// Basic value types shared by the host interface, the engine and its modules.
// They keep the widths of the interface's original platform: HRESULT and BOOL are
// 32-bit signed, COLORREF 32-bit unsigned, interface text is UTF-16.
#pragma once

#include <cstdint>

using HRESULT = int32_t;
using BOOL = int32_t;
using BYTE = uint8_t;
using COLORREF = uint32_t;  // 0x00BBGGRR
using WCHAR = char16_t;

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct POINT {
    int32_t x;
    int32_t y;
};

struct SIZE {
    int32_t cx;
    int32_t cy;
};

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT WAIT_TIMEOUT_RESULT = static_cast<HRESULT>(0xE0000102u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Fixed length of every path field in the records.
constexpr int MAX_PATH_UNITS = 260;

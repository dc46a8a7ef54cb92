#include "Host.h"

#include <cinttypes>
#include <cstdio>
#include <cuchar>
#include <cwchar>

namespace {

std::string Describe(const std::string& operation, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08" PRIX32, uint32_t(result));
    return operation + " failed with " + code;
}

}  // namespace

OperationFailed::OperationFailed(const std::string& operation, HRESULT result)
    : std::runtime_error(Describe(operation, result)), result_(result) {}

Engine CreateEngine() {
    Engine engine(GetPiPHost());
    if (!engine) throw OperationFailed("GetPiPHost", E_OUTOFMEMORY);
    return engine;
}

HRESULT Check(HRESULT result, const char* operation) {
    if (FAILED(result)) throw OperationFailed(operation, result);
    return result;
}

std::u16string WidePath(const std::string& path) {
    std::u16string wide;
    std::mbstate_t state{};
    const char* next = path.data();
    const char* const end = next + path.size();
    // A character beyond the basic plane comes out as two units: the second one is handed
    // over by a call that reads no byte (result -3), also after the last byte.
    while (next < end || !std::mbsinit(&state)) {
        char16_t unit = 0;
        const size_t used = std::mbrtoc16(&unit, next, size_t(end - next), &state);
        if (used == size_t(-1) || used == size_t(-2))
            throw std::runtime_error("the path " + path + " is not UTF-8 text");
        wide.push_back(unit);
        if (used != size_t(-3)) next += used == 0 ? 1 : used;
    }
    return wide;
}

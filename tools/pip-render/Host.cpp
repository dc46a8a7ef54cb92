/*
 * Puts C++ errors and strings around the engine's interface. A failed result becomes an
 * OperationFailed whose message is put together once, when it is thrown, from the table of known
 * codes. The two text conversions carry a multibyte state from call to call, because one character
 * can span two UTF-16 units.
 */
#include "Host.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cuchar>
#include <cwchar>

namespace {

struct KnownResult {
    HRESULT code;
    const char* name;
    const char* meaning;
};

constexpr KnownResult kKnownResults[] = {
    {E_FAIL, "E_FAIL", "the operation failed; a file: missing, unreadable or not understood"},
    {E_INVALIDARG, "E_INVALIDARG", "a value was refused as out of range or inconsistent"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "out of memory, or a size beyond the engine's bounds"},
    {E_POINTER, "E_POINTER", "a required pointer was null"},
    {E_NOTIMPL, "E_NOTIMPL", "not built in this engine"},
    {E_ABORT, "E_ABORT", "the operation was abandoned"},
    {E_NOINTERFACE, "E_NOINTERFACE", "an interface the engine needs is missing"},
    {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE",
     "a module the engine loads is missing or unusable"},
    {WAIT_TIMEOUT_RESULT, "WAIT_TIMEOUT", "the wait timed out"},
};

// "E_INVALIDARG: a value was refused ..." for the codes the interface returns.
std::string DescribeResult(HRESULT result) {
    for (const KnownResult& known : kKnownResults)
        if (known.code == result) return std::string(known.name) + ": " + known.meaning;
    // A code outside the table can still be looked up, as Describe prints its number as well.
    return "unknown code";
}

std::string Describe(const std::string& operation, HRESULT result, const std::string& subject) {
    char code[16];
    // HRESULT is signed; the cast makes a failure print as its usual eight hexadecimal digits.
    std::snprintf(code, sizeof code, "0x%08" PRIX32, uint32_t(result));
    std::string message = operation + " failed with " + code + " (" + DescribeResult(result) + ")";
    return subject.empty() ? message : message + " on " + subject;
}

}  // namespace

OperationFailed::OperationFailed(const std::string& operation, HRESULT result,
                                 const std::string& subject)
    : std::runtime_error(Describe(operation, result, subject)), result_(result) {}

Engine CreateEngine() {
    Engine engine(GetPiPHost());
    // The owner may hold null here: unique_ptr does not call its deleter for a null pointer.
    if (!engine) throw OperationFailed("GetPiPHost", E_OUTOFMEMORY);
    return engine;
}

HRESULT Check(HRESULT result, const char* operation, const std::string& subject) {
    if (FAILED(result)) throw OperationFailed(operation, result, subject);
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
        // -1 is an invalid sequence, -2 a path that ends in the middle of a character.
        if (used == size_t(-1) || used == size_t(-2))
            throw std::runtime_error("the path " + path + " is not UTF-8 text");
        wide.push_back(unit);
        // A result of 0 means a null character was read, which still takes one byte; without the
        // step the loop would never end. For a four-byte character the first call returns 4 with
        // the high unit, the second -3 with the low one.
        if (used != size_t(-3)) next += used == 0 ? 1 : used;
    }
    return wide;
}

std::string NarrowText(std::u16string_view text) {
    std::string narrow;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (char16_t unit : text) {
        // A high surrogate writes 0 bytes and waits in the state; the low one after it writes the
        // whole character.
        const size_t written = std::c16rtomb(bytes, unit, &state);
        if (written == size_t(-1)) {
            narrow.push_back('?');
            // After an error the state is unspecified, so the next unit has to start from a fresh
            // one.
            state = std::mbstate_t{};
        } else {
            narrow.append(bytes, written);
        }
    }
    return narrow;
}

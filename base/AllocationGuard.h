// Allocation failures of strings and containers are the only exceptions the engine expects.
// Every interface operation runs through one of these guards (engine/CGuardedPicture.h), so
// that no exception crosses into the host: an allocation failure (std::bad_alloc, or
// std::length_error for a size no container can hold) comes back as E_OUTOFMEMORY, any other
// exception as E_FAIL. Inside the engine GuardAllocation also serves a step that must go on
// (roll back, record what it wrote) after a failure instead of unwinding past it.
#pragma once

#include <new>
#include <stdexcept>

#include "VOM_Types.h"

// The result of an operation stopped by the exception in flight; only within a handler.
inline HRESULT FailureOfCurrentException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// A failure passed on from a part that may also fail for want of memory: a shortage stays
// E_OUTOFMEMORY, anything else is E_FAIL.
inline HRESULT ShortageOrFail(HRESULT hr) noexcept { return hr == E_OUTOFMEMORY ? hr : E_FAIL; }

template <typename Body>
HRESULT GuardAllocation(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return FailureOfCurrentException();
    }
}

// For an operation whose result is not an HRESULT: a failure gives `neutral`, the value the
// operation gives when it has nothing to report (a count of 0, no hue), and nothing for void.
template <typename Result, typename Body>
Result GuardResult(Result neutral, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return neutral;
    }
}

template <typename Body>
void GuardAction(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

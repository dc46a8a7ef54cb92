// Allocation failures of strings and containers are the only exceptions inside the engine.
// An interface operation that can meet one runs its work through GuardAllocation, so that
// the failure comes back as E_OUTOFMEMORY instead of crossing into the host.
#pragma once

#include <new>
#include <stdexcept>

#include "VOM_Types.h"

template <typename Body>
HRESULT GuardAllocation(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
}

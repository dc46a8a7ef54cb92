// Byte copies of parameter records across the host boundary. Records are copied whole,
// padding included, so that stored and compared bytes are the host's own.
#pragma once

#include <cstring>

#include "VOM_Types.h"

// Copies a record out to the host: E_FAIL for a null destination.
template <typename Record>
HRESULT CopyRecordOut(const Record& stored, Record* out) {
    if (!out) return E_FAIL;
    std::memcpy(out, &stored, sizeof(Record));
    return S_OK;
}

template <typename Record>
void CopyRecordIn(Record* stored, const Record& in) {
    std::memcpy(stored, &in, sizeof(Record));
}

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Byte-for-byte comparison for tests that check a record was copied whole or left
// untouched: padding included, and NaNs or -0 compare by their bits, not by value. A
// difference is reported at its first byte, so a failure says which field moved.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <type_traits>

inline testing::AssertionResult EqualBytes(const void* a, const void* b, size_t size) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i)
        if (x[i] != y[i]) {
            char bytes[16];
            std::snprintf(bytes, sizeof bytes, "0x%02x != 0x%02x", x[i], y[i]);
            return testing::AssertionFailure()
                   << "first difference at byte " << i << " of " << size << ": " << bytes;
        }
    return testing::AssertionSuccess();
}

template <typename Record>
testing::AssertionResult EqualBytes(const Record& a, const Record& b) {
    static_assert(std::is_trivially_copyable_v<Record>, "compare the bytes of plain records only");
    return EqualBytes(&a, &b, sizeof(Record));
}

// Whether every byte of a buffer a call must not write still holds the test's fill.
inline testing::AssertionResult AllBytesAre(const void* p, size_t size, unsigned char fill) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != fill)
            return testing::AssertionFailure() << "byte " << i << " of " << size << " is "
                                               << int{bytes[i]} << ", not " << int{fill};
    return testing::AssertionSuccess();
}

// How the array adds read key i of one track from the host's parallel value arrays
// a0 ... a7: array k feeds field k of the type's table entry, the entry says which arrays
// must be given (without them nothing is added) and the rest come as one set or not at
// all. The whole-motion map reads whole position records from a0. Values are read
// bytewise, so the host's arrays need no alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "keyframes/KeyTypeTraits.h"

using ValueArrays = const void* const*;  // eight entries, a0 ... a7

template <typename E>
E ArrayAt(const void* array, size_t i) {
    E e;
    std::memcpy(&e, static_cast<const unsigned char*>(array) + i * sizeof(E), sizeof(E));
    return e;
}

inline bool AllGiven(ValueArrays a, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
        if (!a[k]) return false;
    return true;
}

// How many entries of a list of `count` arrays (or amounts) of T are used: none without
// the required ones, all with the optional set, else the required ones.
template <typename T>
size_t UsableCount(ValueArrays a, size_t count) {
    const size_t required = RequiredCount<T>(count);
    if (!AllGiven(a, 0, required)) return 0;
    return AllGiven(a, required, count) ? count : required;
}

template <typename T>
constexpr size_t kFieldCount = std::tuple_size_v<decltype(KeyTypeTraits<T>::kFields)>;

template <typename T>
bool ArraysComplete(ValueArrays a) {
    if constexpr (std::is_same_v<T, MetaPosition>)
        return a[0];
    else
        return UsableCount<T>(a, kFieldCount<T>) > 0;
}

template <typename T>
T ReadArrays(ValueArrays a, size_t i) {
    if constexpr (std::is_same_v<T, MetaPosition>) {
        return ArrayAt<MetaPosition>(a[0], i);
    } else {
        const size_t used = UsableCount<T>(a, kFieldCount<T>);
        T v{};
        ForEachEntry(KeyTypeTraits<T>::kFields, [&](const auto& f, size_t k) {
            using F = std::remove_cvref_t<decltype(v.*f.Value)>;
            if (k < used) v.*f.Value = ArrayAt<F>(a[k], i);
        });
        return v;
    }
}

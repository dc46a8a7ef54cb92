// Reading the attributes of one table of xml/StateDocument.h from the element XMLHelper has
// selected into a record: each field through the reader of its kind, so that every value the
// writer spelt reads back to the same bits. A field whose attribute is missing, or whose text
// a reader refuses, keeps what the record held: callers fill the record beforehand with the
// values that stand for an absent attribute.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "keyframes/KeyTypeTraits.h"
#include "xml/StateDocument.h"
#include "xml/XMLHelper.h"

namespace xml {

// Whether the attribute was there and read.
template <state::Kind K, typename M>
bool ReadValue(XMLHelper& xml, const char* name, M* field) {
    using state::Kind;
    if constexpr (K == Kind::Int || K == Kind::Unsigned || K == Kind::Byte) {
        // The unsigned reader keeps the bits of every "%u" text; an int's text reads alike.
        using Read = std::conditional_t<K == Kind::Int, int, unsigned>;
        Read value = 0;
        if (FAILED(xml.GetAttribute(name, &value))) return false;
        *field = static_cast<M>(value);  // a byte keeps the low 8 bits
    } else if constexpr (K == Kind::Bool) {
        bool value = false;
        if (FAILED(xml.GetAttribute(name, &value))) return false;
        *field = value ? 1 : 0;
    } else if constexpr (K == Kind::Float || K == Kind::Double) {
        using Read = std::conditional_t<K == Kind::Float, float, double>;
        Read value = 0;
        if (FAILED(xml.GetAttribute(name, &value))) return false;
        *field = value;
    } else {
        // A path field: a text that does not fit reads as the empty path.
        M text{};
        uint32_t count = static_cast<uint32_t>(std::extent_v<M>);
        if (xml.GetAttribute(name, text, &count) == E_FAIL) return false;
        std::memcpy(*field, text, sizeof text);
    }
    return true;
}

template <typename Table, typename R>
void ReadTable(XMLHelper& xml, const Table& table, R* record) {
    ForEachEntry(table, [&](const auto& attribute, size_t) {
        using A = std::remove_cvref_t<decltype(attribute)>;
        ReadValue<state::KindOf<A>()>(xml, attribute.Name, &(record->*attribute.Value));
    });
}

// The attribute name of `field` in `table`; null when the table does not hold it.
template <typename Table, typename R, typename M>
const char* NameOf(const Table& table, M R::*field) {
    const char* name = nullptr;
    ForEachEntry(table, [&](const auto& attribute, size_t) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(attribute.Value)>, M R::*>)
            if (attribute.Value == field) name = attribute.Name;
    });
    return name;
}

}  // namespace xml

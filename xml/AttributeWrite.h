// Writing the attributes of one table of xml/StateDocument.h from a record into the element
// XMLHelper has selected: each field goes through the writer of its kind.
#pragma once

#include <string>

#include "keyframes/KeyTypeTraits.h"
#include "platform/WideString.h"
#include "xml/StateDocument.h"
#include "xml/XMLHelper.h"

namespace xml {

template <state::Kind K, typename M>
HRESULT WriteValue(XMLHelper& xml, const char* name, const M& value) {
    using state::Kind;
    if constexpr (K == Kind::Int) {
        return xml.SetAttribute(name, static_cast<int>(value));
    } else if constexpr (K == Kind::Unsigned || K == Kind::Byte) {
        return xml.SetAttribute(name, static_cast<unsigned>(value));
    } else if constexpr (K == Kind::Bool) {
        return xml.SetAttribute(name, value != 0);
    } else if constexpr (K == Kind::Float) {
        return xml.SetAttribute(name, static_cast<float>(value));
    } else if constexpr (K == Kind::Double) {
        return xml.SetAttribute(name, static_cast<double>(value));
    } else {
        // A path field need not end in a NUL when it is full.
        const std::u16string text(platform::WideView(value, MAX_PATH_UNITS));
        return xml.SetAttribute(name, text.c_str());
    }
}

// The first failure ends the table.
template <typename Table, typename R>
HRESULT WriteTable(XMLHelper& xml, const Table& table, const R& record) {
    HRESULT hr = S_OK;
    ForEachEntry(table, [&](const auto& attribute, size_t) {
        using A = std::remove_cvref_t<decltype(attribute)>;
        if (SUCCEEDED(hr))
            hr = WriteValue<state::KindOf<A>()>(xml, attribute.Name, record.*attribute.Value);
    });
    return hr;
}

}  // namespace xml

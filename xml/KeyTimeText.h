// Key times are written with six decimals ("%.6f"), the text stored documents rely on. Two
// keys of one list whose texts read back as one float would come back as one key, so a
// writer checks every list before it writes anything.
#pragma once

#include "xml/AttributeText.h"

namespace xml {

// The float a reader gets back from the text of t.
inline float KeyTimeAsRead(float t) {
    float read = 0.0f;
    ParseText(FormatText(t).view(), &read);
    return read;
}

// Whether the keys of one ordered map keep distinct times through their texts. Rounding to
// six decimals keeps the order, so only neighbours can meet; -0.0 and 0.0 meet too.
template <typename Map>
bool KeyTimesStayDistinct(const Map& keys) {
    bool first = true;
    float previous = 0.0f;
    for (const auto& entry : keys) {
        const float read = KeyTimeAsRead(entry.first);
        if (!first && read == previous) return false;
        previous = read;
        first = false;
    }
    return true;
}

}  // namespace xml

// The AnimationImgList text of an image sequence: every selected name followed by ", ", the
// last one too. Names hold no ", " (the writer refuses such a list), so the separator alone
// splits the text, and a name holding a comma without a blank survives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VOM_Types.h"

namespace xml {

// Names must fit the entries of 256 units the sequence list has always used.
constexpr size_t kMaxSequenceNameUnits = 255;

std::u16string JoinSequenceNames(const std::vector<std::u16string>& names);
// At most `count` names of `text`, in order; a last name without its separator counts too.
// Empty when any of them is longer than kMaxSequenceNameUnits: the list is refused whole.
std::vector<std::u16string> SplitSequenceNames(std::u16string_view text, size_t count);

}  // namespace xml

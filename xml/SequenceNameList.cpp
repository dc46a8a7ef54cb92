/*
 * Turns the file names of an image sequence into one attribute text and back, both ways with the
 * same separator constant.
 */
#include "xml/SequenceNameList.h"

#include "xml/StateDocument.h"

namespace xml {

std::u16string JoinSequenceNames(const std::vector<std::u16string>& names) {
    std::u16string list;
    for (const std::u16string& name : names) list.append(name).append(state::kSequenceNameEnd);
    return list;
}

std::vector<std::u16string> SplitSequenceNames(std::u16string_view text, size_t count) {
    const std::u16string_view separator = state::kSequenceNameEnd;
    std::vector<std::u16string> names;
    while (names.size() < count && !text.empty()) {
        const size_t end = text.find(separator);
        const std::u16string_view name = text.substr(0, end);
        if (name.size() > kMaxSequenceNameUnits) return {};
        names.emplace_back(name);
        // Without a closing separator end is npos, and adding the separator's length would wrap
        // around; the whole rest is dropped instead, which ends the loop.
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + separator.size());
    }
    return names;
}

}  // namespace xml

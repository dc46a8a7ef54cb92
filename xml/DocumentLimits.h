// Bounds of a state document, shared by loading and saving so that no save writes what no
// load accepts. The element bound is what keeps pugixml's memory in check: 64 MiB of "<a/>"
// would take it past 1 GiB of nodes.
#pragma once

#include <cstddef>

namespace xml {

constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
// A wide text handed to LoadString, in UTF-16 units; the saved bytes less their order mark.
constexpr size_t kMaxDocumentUnits = kMaxDocumentBytes / 2;
constexpr size_t kMaxElements = 1'000'000;

}  // namespace xml

// Facts about the machine, read once by the engine object.
#pragma once

#include <cstdint>

namespace platform {

uint32_t PageSize();
// Processors this process may run on (its affinity mask), at least 1.
uint32_t ProcessorCount();
// Physical memory in bytes, 0 when unknown.
uint64_t PhysicalMemoryBytes();

}  // namespace platform

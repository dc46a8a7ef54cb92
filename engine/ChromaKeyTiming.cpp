// The timing probe of the legacy keyer (interface slot 60): the mean milliseconds of
// `runs` keyings of the prepared source picture. Each run keys a fresh copy, taken outside
// the timed interval, so every run times the same work and the source stays as it was: the
// next frame is keyed once, as always. The probe answers 0 when there is nothing to time
// (no prepared source, no runs) or no memory for the copy.
#include <cstring>

#include "engine/CPicture.h"
#include "platform/Clock.h"
#include "platform/HeapMemory.h"

int32_t CPicture::MeasureChromaKeyTime(int32_t runs) {
    const SourceWorkingBuffer& source = MainView.SourceBuffer;
    if (runs <= 0 || !source.FirstPixel() || source.Width < 1 || source.Height < 1) return 0;
    const uint64_t rowBytes = static_cast<uint64_t>(source.Width) * 4;
    const uint64_t bytes = rowBytes * static_cast<uint64_t>(source.Height);
    // The copy's rows are packed, and the keyer takes their pitch as an i32.
    if (rowBytes > static_cast<uint64_t>(INT32_MAX) || bytes > SIZE_MAX) return 0;
    const platform::HeapBlock copy =
        platform::HeapBlock::Allocate(static_cast<size_t>(bytes), size_t{32});
    if (!copy) return 0;
    const auto pitch = static_cast<int32_t>(rowBytes);
    uint32_t total = 0;
    for (int32_t run = 0; run < runs; ++run) {
        for (int32_t y = 0; y < source.Height; ++y)
            std::memcpy(copy.Get() + static_cast<size_t>(y) * rowBytes,
                        source.FirstPixel() + static_cast<ptrdiff_t>(y) * source.RowBytes(),
                        rowBytes);
        const uint32_t start = platform::MillisecondClock();
        ApplyLegacyChromaKey(copy.Get(), source.Width, source.Height, pitch,
                             ChromaKeyAndMask.ColorKey, ChromaKeyAndMask.ColorKeyRange);
        // Unsigned differences stay right across the clock's wrap.
        total += platform::MillisecondClock() - start;
    }
    return static_cast<int32_t>(total) / runs;
}

// A path conversion that runs out of memory at any allocation lets the shortage through and
// keeps no block: the system's resolved path is freed too (the heap in use is the same before
// and after, which ctest measures without the heap's thread cache, and the leak check of the
// sanitizer build agrees). This executable replaces the global allocator with one that can be
// told to fail.
#include <gtest/gtest.h>
#include <malloc.h>

#include <new>

#include "Path.h"
#include "WideString.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FullPathAllocationFailure, EveryShortageKeepsNoBlock) {
    TempFolder folder;
    const std::u16string existing = platform::Utf8ToUtf16(folder.Path());
    // Through a "." part, so that the system resolves the path.
    const std::u16string path = existing + u"/.";
    // The first conversion and the first exception set up what the process keeps for good.
    EXPECT_EQ(existing, platform::FullPath(path));
    try {
        WithAllocations(0, [&] { return platform::FullPath(path); });
    } catch (const std::bad_alloc&) {
        SetAllocationsLeft(-1);
    }
    bool converted = false;
    long shortages = 0;
    for (long allowed = 0; !converted && allowed < 100; ++allowed) {
        const size_t before = mallinfo2().uordblks;
        try {
            const std::u16string full =
                WithAllocations(allowed, [&] { return platform::FullPath(path); });
            converted = true;
            EXPECT_EQ(existing, full);
        } catch (const std::bad_alloc&) {
            SetAllocationsLeft(-1);
            ++shortages;
        }
        EXPECT_EQ(before, mallinfo2().uordblks) << allowed;
    }
    EXPECT_TRUE(converted);
    EXPECT_GT(shortages, 0);
}

}  // namespace

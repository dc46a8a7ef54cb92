// A load that runs out of memory at any allocation lets no exception out and leaves no
// block behind: it reports E_OUTOFMEMORY, or E_FAIL with nothing changed when the shortage
// hid part of the document from the check before the reset. A node the DOM cannot hand out
// reads as a missing element, so the loop ends at the first load that restores everything.
#include <gtest/gtest.h>

#include "LoadSupport.h"
#include "support/FailingAllocator.h"

TEST(LoadAllocationFailure, EveryFailedAllocationIsReportedOrChangesNothing) {
    EngineHandle source;
    KeySomeState(source.get());
    const std::vector<unsigned char> bytes = SaveBufferBytes(source.get());
    const std::u16string text = SavedText(bytes);
    const std::string saved = DocumentText(bytes);
    bool restored = false;
    long shortages = 0;
    for (long allowed = 0; !restored && allowed < 20000; ++allowed) {
        EngineHandle engine;
        const std::string before = BufferText(engine.get());
        const HRESULT hr = WithAllocations(allowed, [&] { return engine->LoadXml(text.c_str()); });
        if (hr == E_FAIL) EXPECT_EQ(before, BufferText(engine.get())) << allowed;
        if (hr == E_OUTOFMEMORY) ++shortages;
        if (hr == S_OK) restored = BufferText(engine.get()) == saved;
        EXPECT_TRUE(hr == S_OK || hr == E_OUTOFMEMORY || hr == E_FAIL) << allowed;
    }
    EXPECT_TRUE(restored);
    EXPECT_GT(shortages, 3);
}

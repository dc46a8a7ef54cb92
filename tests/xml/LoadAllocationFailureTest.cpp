// A load that runs out of memory at any allocation lets no exception out and leaves no
// block behind. It reports E_OUTOFMEMORY, or E_FAIL with nothing changed; it never reports
// success with less than the document holds: a load granted k allocations that answers S_OK
// holds every record and key the full load does. Each load is granted 0, 1, 2, ...
// allocations until one succeeds, for the three loads: the host's text, a file and a node
// of the host's document.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

#include "HostNode.h"
#include "LoadSupport.h"
#include "support/FailingAllocator.h"
#include "support/TempFolder.h"

namespace {

// Far more allocations than any load makes: one still failing at this grant never succeeds.
constexpr long kMostAllocations = 20000;

// What a load may drop: the saved records and the key counts of every list.
struct Held {
    std::string text;
    std::vector<uint32_t> keyCounts;
    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Held& held) {
    out << "keys";
    for (const uint32_t count : held.keyCounts) out << " " << count;
    return out << ", " << held.text.size() << " bytes of text";
}

Held HeldBy(IVOM_Picture* p) {
    Held held{BufferText(p), {p->GetSourceRegionKeyframeCount()}};
    for (const uint32_t flag : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u})
        held.keyCounts.push_back(p->GetMotionKeyframeCount(flag));
    return held;
}

// The document, in the three forms the loads take, made before any grant.
struct Document {
    std::u16string text;
    TempFolder folder;
    std::u16string file;
    HostNode node;
};

struct Load {
    const char* name;
    std::function<HRESULT(IVOM_Picture*, const Document&)> run;
};

const Load kLoads[] = {
    {"text", [](IVOM_Picture* p, const Document& d) { return p->LoadXml(d.text.c_str()); }},
    {"file", [](IVOM_Picture* p, const Document& d) { return p->LoadXmlFile(d.file.c_str()); }},
    {"node", [](IVOM_Picture* p, const Document& d) { return p->ImportXmlNode(d.node.get()); }},
};

TEST(LoadAllocationFailure, NoLoadReportsSuccessWithLessThanTheDocument) {
    EngineHandle source;
    KeySomeState(source.get());
    Document document;
    const std::vector<unsigned char> bytes = SaveBufferBytes(source.get());
    document.text = SavedText(bytes);
    const std::string path = document.folder.Child("state.xml");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    document.file = Wide(path);
    ASSERT_EQ(S_OK, source->ExportXmlNode(document.node.get()));

    for (const Load& load : kLoads) {
        EngineHandle full;
        ASSERT_EQ(S_OK, load.run(full.get(), document)) << load.name;
        const Held whole = HeldBy(full.get());
        ASSERT_EQ(whole.keyCounts, HeldBy(source.get()).keyCounts) << load.name;

        bool succeeded = false;
        long shortages = 0;
        for (long allowed = 0; !succeeded && allowed < kMostAllocations; ++allowed) {
            EngineHandle engine;
            const Held before = HeldBy(engine.get());
            const HRESULT hr =
                WithAllocations(allowed, [&] { return load.run(engine.get(), document); });
            if (hr == E_FAIL) {
                EXPECT_EQ(before, HeldBy(engine.get())) << load.name << " " << allowed;
            }
            if (hr == E_OUTOFMEMORY) ++shortages;
            if (hr == S_OK) {
                succeeded = true;
                EXPECT_EQ(whole, HeldBy(engine.get())) << load.name << " " << allowed;
            }
            EXPECT_TRUE(hr == S_OK || hr == E_OUTOFMEMORY || hr == E_FAIL)
                << load.name << " " << allowed;
        }
        EXPECT_TRUE(succeeded) << load.name;
        EXPECT_GT(shortages, 3) << load.name;
    }
}

}  // namespace

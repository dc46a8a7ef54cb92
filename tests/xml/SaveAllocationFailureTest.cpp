// A save that runs out of memory at any allocation says so: each of the three saves of a
// state that can be written answers E_OUTOFMEMORY or S_OK, never another failure.
#include <gtest/gtest.h>

#include <functional>

#include "HostNode.h"
#include "LoadSupport.h"
#include "support/FailingAllocator.h"
#include "support/TempFolder.h"

namespace {

constexpr long kMostAllocations = 20000;

// What the saves write into, made before any grant.
struct Targets {
    std::u16string file;
    std::vector<BYTE> buffer;
    HostNode node;
};

struct Save {
    const char* name;
    std::function<HRESULT(IVOM_Picture*, Targets&)> run;
};

const Save kSaves[] = {
    {"buffer",
     [](IVOM_Picture* p, Targets& t) {
         auto size = static_cast<uint32_t>(t.buffer.size());
         return p->SaveXmlToBuffer(t.buffer.data(), &size);
     }},
    {"file", [](IVOM_Picture* p, Targets& t) { return p->SaveXmlFile(t.file.c_str()); }},
    {"node", [](IVOM_Picture* p, Targets& t) { return p->ExportXmlNode(t.node.get()); }},
};

TEST(SaveAllocationFailure, EveryShortageIsReportedAsOutOfMemory) {
    TempFolder folder;
    const std::u16string file = folder.Child16("state.xml");
    for (const Save& save : kSaves) {
        bool saved = false;
        long shortages = 0;
        for (long allowed = 0; !saved && allowed < kMostAllocations; ++allowed) {
            EngineHandle engine;
            KeySomeState(engine.get());
            Targets targets{file, SaveBufferBytes(engine.get()), {}};
            const HRESULT hr =
                WithAllocations(allowed, [&] { return save.run(engine.get(), targets); });
            saved = hr == S_OK;
            if (!saved) {
                ++shortages;
                EXPECT_EQ(E_OUTOFMEMORY, hr) << save.name << " " << allowed;
            }
        }
        EXPECT_TRUE(saved) << save.name;
        EXPECT_GT(shortages, 3) << save.name;
    }
}

}  // namespace

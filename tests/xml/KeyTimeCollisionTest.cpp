// Keys whose six-decimal times read back as one float would load as one key: every save
// that would write such a list fails and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "StateSaveSupport.h"
#include "VOM_PugiNode.h"
#include "support/ByteCompare.h"
#include "support/EngineHandle.h"
#include "support/TempFolder.h"

namespace {

// One bit for each way of saving, so that a row can name its failing saves as a mask: kEverySave
// is 1 + 2 + 4 + 8 + 16 = 31, and kSyncedSaves is 4 + 16 = 20.
enum Save : unsigned {
    kBufferQuery = 1,
    kBufferFill = 2,
    kFile = 4,
    kNode = 8,
    kNodeSynced = 16,
    kEverySave = 31,
    kSyncedSaves = kFile | kNodeSynced,
};

struct Row {
    const char* name;
    std::function<void(IVOM_Picture*)> keys;
    unsigned failing;  // the saves that must fail
};

// The flag picks the list that takes the key: 0 is the whole-motion map, and a single bit is one
// effect track. Different flags put the two keys into different lists.
void TwoKeys(IVOM_Picture* p, uint32_t flag1, float t1, uint32_t flag2, float t2) {
    ASSERT_EQ(S_OK, AddKey(p, t1, UnitPosition(), flag1));
    ASSERT_EQ(S_OK, AddKey(p, t2, UnitPosition(), flag2));
}

void TwoRegionKeys(IVOM_Picture* p, float t1, float t2) {
    const MetaSourceRegion region{0, 0, 10, 10, 0.0f};
    ASSERT_EQ(S_OK, p->AddSourceRegionKeyframe(t1, &region));
    ASSERT_EQ(S_OK, p->AddSourceRegionKeyframe(t2, &region));
}

// The colliding times are different floats, so the engine holds two keys, but both are written
// alike: 0.2000001 and 0.2000004 become 0.200000. -1e-9 and 1e-9 round to zeros of either sign,
// which compare equal. In the last row 0.200001 and 0.200002 stay apart at six decimals.
const Row kRows[] = {
    {"position track", [](IVOM_Picture* p) { TwoKeys(p, 1, 0.2000001f, 1, 0.2000004f); },
     kEverySave},
    {"degree track", [](IVOM_Picture* p) { TwoKeys(p, 16, 0.2000001f, 16, 0.2000004f); },
     kEverySave},
    {"whole-motion map", [](IVOM_Picture* p) { TwoKeys(p, 0, 0.2000001f, 0, 0.2000004f); },
     kEverySave},
    {"source region", [](IVOM_Picture* p) { TwoRegionKeys(p, 0.5000001f, 0.5000003f); },
     kEverySave},
    {"signs of zero", [](IVOM_Picture* p) { TwoKeys(p, 1, -1e-9f, 1, 1e-9f); }, kEverySave},
    // Distinct in their own tracks; the baked whole-motion map holds both times.
    {"two tracks", [](IVOM_Picture* p) { TwoKeys(p, 1, 0.2000001f, 2, 0.2000004f); }, kSyncedSaves},
    {"apart", [](IVOM_Picture* p) { TwoKeys(p, 1, 0.200001f, 1, 0.200002f); }, 0},
};

// A byte pattern put into the buffer beforehand, so that a failed save which still wrote something
// shows.
constexpr unsigned char kFill = 0x5A;

}  // namespace

TEST(KeyTimeCollision, CollidingListsFailEverySaveThatWritesThem) {
    TempFolder folder;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        for (const Save save : {kBufferQuery, kBufferFill, kFile, kNode, kNodeSynced}) {
            SCOPED_TRACE(save);
            // A fresh engine for each save, so that none sees what an earlier save left in the
            // state.
            EngineHandle engine;
            row.keys(engine.get());
            // For the row "two tracks" the mask is 20: 20 & 4 is not zero, so the file save must
            // fail, while 20 & 8 is zero and the plain node save must succeed.
            const bool fails = (row.failing & save) != 0;
            const HRESULT expected = fails ? E_FAIL : S_OK;
            if (save == kBufferQuery) {
                uint32_t count = 0;
                EXPECT_EQ(expected, engine->SaveXmlToBuffer(nullptr, &count));
                // Without a buffer the call only reports the size, which must be 0 exactly when
                // the save fails.
                EXPECT_EQ(fails, count == 0);
            } else if (save == kBufferFill) {
                std::vector<unsigned char> buffer(1 << 16, kFill);
                uint32_t count = static_cast<uint32_t>(buffer.size());
                EXPECT_EQ(expected, engine->SaveXmlToBuffer(buffer.data(), &count));
                if (fails) {
                    // On failure the count keeps the capacity passed in and is not set to a needed
                    // size.
                    EXPECT_EQ(buffer.size(), count);
                    EXPECT_TRUE(AllBytesAre(buffer.data(), buffer.size(), kFill));
                }
            } else if (save == kFile) {
                // The folder is shared by the rows, so each row has its own file name; a file left
                // by another row would make the check below meaningless.
                const std::string name = std::string(row.name) + ".xml";
                EXPECT_EQ(expected, engine->SaveXmlFile(folder.Child16(name).c_str()));
                EXPECT_EQ(!fails, std::filesystem::exists(folder.Child(name)));
            } else {
                pugi::xml_document host;
                IXMLDOMNode* node = vom::PugiNode::Wrap(host.append_child("Host"));
                const HRESULT hr =
                    save == kNode ? engine->ExportXmlNode(node) : engine->ExportXmlNodeEx(node, 0);
                node->Release();
                EXPECT_EQ(expected, hr);
                // The host element starts empty, so a child in it means that the export wrote
                // something.
                EXPECT_EQ(!fails, static_cast<bool>(host.first_child().first_child()));
            }
        }
    }
}

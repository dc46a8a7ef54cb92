// A picture file decoded through the engine's own decoder module while memory runs out at
// any allocation: the decode and the size query answer E_OUTOFMEMORY, never the E_FAIL of a
// bad file, until they are granted enough, and a failed decode leaves no picture behind.
// This executable replaces the global allocator with one that can be told to fail; the
// decoder module takes its allocations from it too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/source/SourceEngine.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr long kMostAllocations = 20000;

struct PictureFile {
    const char* name;
    std::vector<uint8_t> (*make)();
};

const PictureFile kFiles[] = {
    {"red.png",
     [] {
         return quenlet_test::EncodeRgbaPng(quenlet_test::FilledPicture(64, 48, {255, 0, 0, 255}));
     }},
    {"red.jpg",
     [] {
         return quenlet_test::EncodeJpeg(quenlet_test::FilledPicture(64, 48, {255, 0, 0, 255}),
                                         quenlet_test::JpegKind::Baseline);
     }},
};

struct Operation {
    const char* name;
    std::function<HRESULT(CPicture*, const std::u16string&)> run;
};

const Operation kOperations[] = {
    {"decode",
     [](CPicture* p, const std::u16string&) {
         return p->DecodeSourceIntoBuffer(p->MainView.Source.FileName, &p->DecodedSource, 0);
     }},
    {"size",
     [](CPicture* p, const std::u16string& path) {
         SIZE size{};
         return p->GetPictureFileSize(path.c_str(), &size);
     }},
};

class SourceFileEngine {
public:
    explicit SourceFileEngine(const std::u16string& path) {
        SetOutputSize(engine.get(), 320, 240, 4, 3, 0);
        SetPositionSize(engine.get(), 0.2f, 0.2f);
        MetaSource source{};
        EXPECT_EQ(engine->GetSource(&source), S_OK);
        source.Type = 1;
        std::copy(path.begin(), path.end(), source.FileName);
        source.FileName[path.size()] = 0;
        EXPECT_EQ(engine->SetSource(&source), S_OK);
    }
    EngineHandle engine;
};

TEST(DecodeAllocationFailure, EveryShortageIsReportedAsOutOfMemory) {
    TempFolder folder;
    for (const PictureFile& file : kFiles) {
        folder.WriteFile(file.name, file.make());
        const std::u16string path = folder.Child16(file.name);
        for (const Operation& operation : kOperations) {
            bool done = false;
            long shortages = 0;
            for (long allowed = 0; !done && allowed < kMostAllocations; ++allowed) {
                SourceFileEngine e(path);
                CPicture* p = e.engine.picture();
                const HRESULT hr = WithAllocations(allowed, [&] { return operation.run(p, path); });
                done = hr == S_OK;
                if (done) continue;
                ++shortages;
                EXPECT_EQ(E_OUTOFMEMORY, hr)
                    << file.name << " " << operation.name << " " << allowed;
                EXPECT_EQ(nullptr, p->DecodedSource.Bits) << file.name << " " << allowed;
            }
            EXPECT_TRUE(done) << file.name << " " << operation.name;
            EXPECT_GT(shortages, 0) << file.name << " " << operation.name;
        }
    }
}

}  // namespace

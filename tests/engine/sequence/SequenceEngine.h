// An engine with an image-sequence source of named frames, set up the way a host sets it:
// the source record with its duration first, then the file list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/sequence/NamedFrameDecoder.h"
#include "tests/support/EngineHandle.h"

inline void SetSequenceSource(IVOM_Picture* engine, uint32_t durationMs) {
    MetaSource source{};
    ASSERT_EQ(engine->GetSource(&source), S_OK);
    source.Type = 4;
    source.AnimationDuration = durationMs;
    ASSERT_EQ(engine->SetSource(&source), S_OK);
}

// f0.png .. f<count - 1>.png.
inline std::vector<std::u16string> FrameNames(uint32_t count) {
    std::vector<std::u16string> names;
    for (uint32_t n = 0; n < count; ++n) names.push_back(FrameName(n));
    return names;
}

inline HRESULT SetImageList(IVOM_Picture* engine, const std::vector<std::u16string>& names) {
    std::vector<const WCHAR*> paths;
    for (const std::u16string& name : names) paths.push_back(name.c_str());
    return engine->SetAnimationImageList(static_cast<uint32_t>(paths.size()), paths.data());
}

// The engine's decoder is a NamedFrameDecoder, which outlives the engine.
struct SequenceEngine {
    explicit SequenceEngine(uint32_t frames = 4, uint32_t durationMs = 15000) {
        decoder.InstallIn(p);
        SetSequenceSource(engine.get(), durationMs);
        if (frames > 0) {
            EXPECT_EQ(SetImageList(engine.get(), FrameNames(frames)), S_OK);
        }
    }
    NamedFrameDecoder decoder;
    EngineHandle engine;
    CPicture* p = engine.picture();

    // The colour of the decoded frame in slot i, or 0 for an empty slot.
    uint32_t SlotColour(size_t i) const {
        CAutoLock hold(&p->FrameCacheLock);
        if (i >= p->DecodedFrames.size() || !p->DecodedFrames[i]) return 0;
        uint32_t v;
        std::memcpy(&v, p->DecodedFrames[i]->Bits, 4);
        return v;
    }
};

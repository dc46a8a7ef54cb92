// Loading states in the tests: documents written by hand around a MetaPicture, the loads of
// UTF-8 texts, and what a load must leave alone when it refuses a document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "StateSaveSupport.h"
#include "XmlTestSupport.h"
#include "support/EngineHandle.h"

// A whole document of version 10 whose MetaPicture has `attributes` and `body`; `state`
// follows PictureList.
inline std::string WholeDocument(const std::string& attributes, const std::string& body,
                                 const std::string& state = "") {
    return "<CPicture Version=\"10.000000\"><Header><Information Creator=\"CPicture Exported "
           "XML\"/></Header><PictureList><MetaPicture " +
           attributes + ">" + body + "</MetaPicture></PictureList>" + state + "</CPicture>";
}

inline std::string CurrentPicture(const std::string& body, const std::string& state = "") {
    return WholeDocument("Version=\"10.000000\" PosType=\"0\" Interpolation=\"1\"", body, state);
}

inline HRESULT LoadText(IVOM_Picture* p, const std::string& utf8) {
    return p->LoadXml(Wide(utf8).c_str());
}

// `count` keyframe elements `element` with times i/64 (or `time` for all) and `values`.
inline std::string KeyElements(const std::string& element, int count, const std::string& values,
                               const char* time = nullptr) {
    std::string keys;
    for (int i = 0; i < count; ++i) {
        const std::string t = time ? time : std::to_string(static_cast<double>(i % 64) / 64.0);
        keys += "<" + element + " Index=\"" + std::to_string(i + 1) + "\" Keyframe=\"" + t + "\" " +
                values + "/>";
    }
    return keys;
}

// What a refused load must not change: the state as the engine saves it, and its full-frame
// state as the host reads it.
inline std::pair<std::string, int32_t> SavedState(IVOM_Picture* p) {
    std::string text = BufferText(p);
    return {std::move(text), p->GetFullState()};
}

// Records and keys of every kind, so that a reset or a stray write shows in the saved text.
inline void KeySomeState(IVOM_Picture* p) {
    MetaFace face{};
    ASSERT_EQ(S_OK, p->GetFace(&face));
    face.Alpha = 128;
    ASSERT_EQ(S_OK, p->SetFace(&face));
    const MetaSourceRegion region{1, 2, 30, 40, 0.0f};
    ASSERT_EQ(S_OK, p->AddSourceRegionKeyframe(0.5f, &region));
    MetaPosition pos = UnitPosition();
    pos.CenterX = 0.25f;
    ASSERT_EQ(S_OK, AddKey(p, 0.25f, pos, WholeMotionFlag));
    ASSERT_EQ(S_OK, AddKey(p, 0.75f, pos, PosTrackFlag));
}

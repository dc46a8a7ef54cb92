// Setting an engine up through the interface, as a host does: a record read, changed and
// written back, the output frame's size, and a host buffer as the source.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "VOM_Picture.h"

// Reads a record with get, lets change edit it, and writes it back with set.
template <typename Record, typename Change>
void EditRecord(IVOM_Picture* engine, HRESULT (IVOM_Picture::*get)(Record*),
                HRESULT (IVOM_Picture::*set)(const Record*), Change change) {
    Record record;
    ASSERT_EQ((engine->*get)(&record), S_OK);
    change(record);
    ASSERT_EQ((engine->*set)(&record), S_OK);
}

// A frame of width x height 32-bit pixels with packed rows.
inline void SetFrameSize(IVOM_Picture* engine, int32_t width, int32_t height) {
    EditRecord(engine, &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput, [&](MetaOutput& out) {
        out.Width = width;
        out.Height = height;
        out.Stride = width * 4;
    });
}

// pixels (width x height, packed rows, kept alive by the caller) as the engine's source.
inline void UseHostPicture(IVOM_Picture* engine, std::vector<uint32_t>* pixels, int32_t width,
                           int32_t height) {
    const MetaBufferSource buffer{width, height, reinterpret_cast<BYTE*>(pixels->data()), width * 4,
                                  1};
    ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
    EditRecord(engine, &IVOM_Picture::GetSource, &IVOM_Picture::SetSource,
               [](MetaSource& source) { source.Type = 3; });
}

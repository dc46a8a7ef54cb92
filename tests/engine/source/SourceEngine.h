// Helpers for the source tests: an engine with its records set the way a host sets them.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

inline void SetOutputSize(IVOM_Picture* engine, int32_t width, int32_t height, int32_t aspectX,
                          int32_t aspectY, int32_t quality) {
    MetaOutput out{};
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.Width = width;
    out.Height = height;
    out.Stride = width * 4;
    out.OutputAspectRatioX = aspectX;
    out.OutputAspectRatioY = aspectY;
    out.OutputQuality = quality;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
}

// The unit-square corners with the given size as fractions of the frame.
inline MetaPosition SizedPosition(float width, float height) {
    MetaPosition pos{};
    pos.X2 = pos.X3 = pos.Y3 = pos.Y4 = 1.0f;
    pos.Width = width;
    pos.Height = height;
    pos.Alpha = 255;
    pos.CenterX = pos.CenterY = 0.5f;
    return pos;
}

inline void SetPositionSize(IVOM_Picture* engine, float width, float height) {
    const MetaPosition pos = SizedPosition(width, height);
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
}

// The frame of an image sequence shown at a time of the clip. GetAnimationFrame and frame
// rendering choose it the same way.
#pragma once

#include <cstddef>
#include <cstdint>

// t is a fraction of a clip of clipMs milliseconds, held to 0..1 (NaN gives 0); the frame
// is the clip time over the time per frame, around the sequence again when the clip is
// longer than the sequence. Counted in 64 bits and saturated, so that an extreme clip or a
// tiny frame time still gives an index into the list. msPerFrame > 0, frameCount > 0.
inline size_t SequenceFrameAt(float t, uint32_t clipMs, float msPerFrame, size_t frameCount) {
    const float clipFraction = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    const float frames = static_cast<float>(clipMs) * clipFraction / msPerFrame;
    constexpr float kUnsigned64Limit = 18446744073709551616.0f;  // 2^64
    const uint64_t frame = frames >= kUnsigned64Limit ? UINT64_MAX
                           : frames > 0.0f            ? static_cast<uint64_t>(frames)
                                                      : 0;
    return static_cast<size_t>(frame % frameCount);
}

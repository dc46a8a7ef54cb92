// Frame views that draw nothing and record each render they are asked for, for the tests
// of the frame dispatch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/compose/FrameDispatch.h"

// Records each render as "P<half>@<byte offset>" or "V<eye>.<half>@<byte offset>", followed
// by "<<source offset>" when the render was given host pixels.
class RecordingViews final : public FrameViews {
public:
    explicit RecordingViews(BYTE* frame, const BYTE* source = nullptr)
        : frame_(frame), source_(source) {}
    HRESULT Plain(const BYTE* src, BYTE* dst, uint32_t half) override {
        std::string what = "P";
        what += std::to_string(half);
        return Record(what, src, dst);
    }
    HRESULT View(const BYTE* src, BYTE* dst, uint32_t eye, uint32_t half) override {
        std::string what = "V";
        what += std::to_string(eye);
        what += ".";
        what += std::to_string(half);
        return Record(what, src, dst);
    }
    std::string calls;
    std::vector<HRESULT> results;  // answers of the renders in turn; S_OK beyond
    std::function<void()> during;  // run inside each render, before it answers

private:
    HRESULT Record(const std::string& what, const BYTE* src, BYTE* dst) {
        if (!calls.empty()) calls += " ";
        calls += what + "@" + std::to_string(dst - frame_);
        if (src) calls += "<" + std::to_string(src - source_);
        if (during) during();
        const size_t n = count_++;
        return n < results.size() ? results[n] : S_OK;
    }
    BYTE* frame_;
    const BYTE* source_;
    size_t count_ = 0;
};

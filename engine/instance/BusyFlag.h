// Whether a render of one instance is under way. Another thread may ask while the host's
// render thread draws (ReleaseBuffers refuses then), so the flag is atomic; the record that
// holds it must still move into the engine's vector, so moving carries the value over.
#pragma once

#include <atomic>
#include <cstdint>

class BusyFlag {
public:
    BusyFlag() = default;
    BusyFlag(BusyFlag&& other) noexcept : value_(other.value_.load()) {}
    BusyFlag& operator=(BusyFlag&& other) noexcept {
        value_.store(other.value_.load());
        return *this;
    }
    BusyFlag& operator=(uint32_t value) {
        value_.store(value);
        return *this;
    }
    operator uint32_t() const { return value_.load(); }

private:
    std::atomic<uint32_t> value_{0};
};

// Holds a flag at 1 for its scope, however the scope is left.
class BusyScope {
public:
    explicit BusyScope(BusyFlag& flag) : flag_(flag) { flag_ = 1; }
    ~BusyScope() { flag_ = 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyFlag& flag_;
};

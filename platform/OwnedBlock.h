// The owner of one block of memory: it returns the block to the allocator that made it when
// it is reset, replaced or destroyed, so a buffer record frees itself and releasing it is a
// reset. Move-only, so a block has exactly one owner and a record holding one cannot be
// copied by accident. The allocator is part of the type: a block of one allocator cannot
// be handed to an owner of the other, and only the allocator's own Allocate makes a
// non-empty owner.
#pragma once

#include <utility>

#include "VOM_Types.h"

namespace platform {

// Allocator: static void* Allocate(Args...) noexcept (null on failure) and
// static void Release(void*) noexcept (null ignored).
template <typename Allocator>
class OwnedBlock {
public:
    OwnedBlock() noexcept = default;
    OwnedBlock(OwnedBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    OwnedBlock& operator=(OwnedBlock&& other) noexcept {
        if (this != &other) {
            Reset();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    ~OwnedBlock() { Reset(); }

    // A new block from the allocator; an empty owner when it fails.
    template <typename... Args>
    static OwnedBlock Allocate(Args... args) noexcept {
        return OwnedBlock(static_cast<BYTE*>(Allocator::Allocate(args...)));
    }

    void Reset() noexcept { Allocator::Release(std::exchange(block_, nullptr)); }
    BYTE* Get() const noexcept { return block_; }
    explicit operator bool() const noexcept { return block_ != nullptr; }

private:
    explicit OwnedBlock(BYTE* block) noexcept : block_(block) {}

    BYTE* block_ = nullptr;
};

}  // namespace platform

// The memory that all motion paths of one engine may take together. A path's table has one
// entry per output frame of its segment, and the frame count comes from host data (clip
// length, frame rate, key spacing): without a total, 10,000 keys placed far apart could ask
// for tens of gigabytes. Every path slot (one per segment the key limit allows) is promised
// a floor, reserved out of the cap in advance, so a path built late never finds the budget
// empty; what lies above the floors goes to the paths first come. A path that gets less than
// it asks for keeps a coarser table instead of failing.
#pragma once

#include <cstddef>

// 64 MiB: the floors of 10,000 paths take some 40 MB of it, and the rest holds full tables
// for some six million frames (over two days of 30 fps motion).
constexpr size_t kMotionPathCapBytes = size_t{64} << 20;

class MotionPathBudget {
public:
    // capBytes for at most `slots` paths, each promised floorBytes.
    MotionPathBudget(size_t capBytes, size_t slots, size_t floorBytes)
        : cap_(capBytes), slots_(slots), floor_(floorBytes) {}
    MotionPathBudget(const MotionPathBudget&) = delete;
    MotionPathBudget& operator=(const MotionPathBudget&) = delete;

    // Bytes one more path may take, its own floor included: the cap less what the paths
    // hold and the floors promised to the slots still free. Beyond the slots a path gets
    // what is left, which may be less than a floor.
    size_t Grant() const {
        const size_t freeSlots = paths_ + 1 < slots_ ? slots_ - paths_ - 1 : 0;
        const size_t held = used_ + freeSlots * floor_;
        return held < cap_ ? cap_ - held : 0;
    }
    // A path now holds bytes; Refund gives them back when it lets them go.
    void Charge(size_t bytes) {
        used_ += bytes;
        ++paths_;
    }
    void Refund(size_t bytes) {
        used_ -= bytes;
        --paths_;
    }

    size_t Used() const { return used_; }
    size_t Cap() const { return cap_; }

private:
    size_t cap_;
    size_t slots_;
    size_t floor_;
    size_t used_ = 0;
    size_t paths_ = 0;
};

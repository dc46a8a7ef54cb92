// A stand-in image module for render tests: it counts the blends and hands them to the
// engine's real module; every other operation fails, so a layer build while it is in place
// cannot go unnoticed. It puts itself in the engine's place and the real module back.
#pragma once

#include "engine/CPicture.h"
#include "tests/render/BlendCountingVelmora.h"

class CountingVelmora final : public BlendCountingVelmora {
public:
    explicit CountingVelmora(CPicture& p) : BlendCountingVelmora(p.Velmora), p_(p) {
        p.Velmora = this;
    }
    ~CountingVelmora() { p_.Velmora = real_; }

private:
    CPicture& p_;
};

// The image module's interface object made at a chosen kernel level and put in an engine's
// place of its module, the real module put back when it goes. The module itself always
// makes its object at the processor's highest level; this one is built into the test, so
// that a test can render the same frame with the plain kernels and with the vector ones.
#pragma once

#include "engine/CPicture.h"
#include "siblings/velmora/CVelmora.h"

class LevelVelmora {
public:
    LevelVelmora(CPicture& p, int32_t level) : p_(p), real_(p.Velmora), module_(level) {
        module_.Initialize();
        p.Velmora = &module_;
    }
    ~LevelVelmora() { p_.Velmora = real_; }
    LevelVelmora(const LevelVelmora&) = delete;
    LevelVelmora& operator=(const LevelVelmora&) = delete;

private:
    CPicture& p_;
    ::Velmora* real_;
    CVelmora module_;
};

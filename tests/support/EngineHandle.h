// An engine object made through the library's export and destroyed with it.
#pragma once

#include "VOM_Picture.h"
#include "engine/CPicture.h"

class EngineHandle {
public:
    EngineHandle() : picture_(GetPiPHost()) {}
    ~EngineHandle() { ReleasePiPHost(picture_); }
    EngineHandle(const EngineHandle&) = delete;
    EngineHandle& operator=(const EngineHandle&) = delete;

    IVOM_Picture* get() const { return picture_; }
    IVOM_Picture* operator->() const { return picture_; }
    // The engine's own state, for tests that check what the interface does not show.
    CPicture* picture() const { return static_cast<CPicture*>(picture_); }

private:
    IVOM_Picture* picture_;
};

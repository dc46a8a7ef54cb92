// What the layer builders read of one picture's effect settings, taken once per rebuild of
// its layers: every builder reads its inputs from here and its arguments, and hands what it
// makes back in the layers it returns, so no builder depends on the object that owns the
// settings. The records are copies; the modules, the mask, the pool and the keyer are
// borrowed for the rebuild.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"
#include "base/SourceRecords.h"

class BorderOutlines;
class CThreadPool;

// Keys the face layer's picture area. The keyer keeps state of its own across frames (which
// keyer an older picture still uses), so it stays with its owner and is reached through this.
class FaceKeyer {
public:
    virtual HRESULT KeyFace(const KeyStatistics& stats, BYTE* area, int32_t width, int32_t height,
                            int32_t pitch) = 0;

protected:
    ~FaceKeyer() = default;
};

struct EffectSnapshot {
    MetaFace face;
    MetaBorder border;
    MetaShadow shadow;
    MetaShape shape;
    MetaSource source;
    MetaOutput output;
    MetaPosition position;  // the live position record, whose size a keyed picture is drawn at
    float scaleX, scaleY;   // output pixels per 320 x 240 unit
    float pixelAspect;      // the output's pixel width over its height
    // The picture moves by keys, so it is drawn at fractional positions and fitted to its
    // exact size rather than to whole pixels.
    bool drawnAtFractions;
    bool fastResampler;           // the module's fastest resampler for every fit
    const MaskImageRecord* mask;  // the loaded mask, null when none is loaded
    KeyStatistics keyStats;       // what the keyer keys by
    ::Velmora* library;           // the image module
    FaceKeyer* keyer;             // keys the face; may be null when the shape keys nothing
    BorderOutlines* outlines;     // draws the round border bands
    CThreadPool* pool;            // shares the banded steps (turn, blurs), never null ...
    uint32_t threads;             // ... among this many threads, the caller's included
};

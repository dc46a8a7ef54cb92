// Clearing motion keys: all keys of a position type, or the seven effect tracks alone.
// Every clear starts the effect-key ledger afresh, so the limit counts from 0 again and
// the whole-motion map drives the picture until effect-track keys come back.
#include "engine/CPicture.h"
#include "keyframes/TrackSelect.h"

namespace {

template <typename Track>
void Empty(Track& track) {
    track.Keys.clear();
    track.List.clear();
    track.ListValid = 0;
}

void EmptyEffectTracks(CPicture& p) {
    ForEachFlaggedTrack(p, AllTracksFlag, [](auto& track) { Empty(track); });
    p.ClearMotionPaths();
}

void ResetEffectKeyLedger(CPicture& p) {
    p.KeyTimes.clear();
    p.EffectKeyCount = 0;
    p.SourceDecoded = 0;
    p.InvalidateAfterKeyEdit();
}

}  // namespace

void CPicture::ClearMotionKeysOfMode(int32_t posType) {
    if (posType == 0) {
        Empty(Motion1Keys);
    } else if (posType == 1) {
        Empty(Motion2Keys);
    } else if (posType == 2) {
        Empty(MotionKeys);
        EmptyEffectTracks(*this);
    }
    ResetEffectKeyLedger(*this);
}

void CPicture::ClearAllEffectTracks() {
    EmptyEffectTracks(*this);
    ResetEffectKeyLedger(*this);
}

HRESULT CPicture::ClearMotionKeyframes() {
    ClearMotionKeysOfMode(Picture.PosType);
    return S_OK;
}

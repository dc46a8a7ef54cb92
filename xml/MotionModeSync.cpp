// Before a file or node save, the legacy position records and key lists are derived from
// the working state, so that readers of older documents find the placement too: the effect
// tracks are baked into MotionKeys, then the legacy type of the writer
// (xml/LegacyPositionType.h) chooses which records are refreshed.
#include <utility>
#include <vector>

#include "base/AllocationGuard.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/TrackSelect.h"
#include "xml/LegacyPositionType.h"

namespace {

// A legacy key keeps the source key's time, interpolation and handles; its ease span and
// strengths are the defaults, which older documents never carried.
template <typename Legacy>
MotionKeyframe<Legacy> LegacyKey(const MotionKeyframe<MetaPosition>& key, const Legacy& value) {
    MotionKeyframe<Legacy> legacy{};
    legacy.Keyframe = key.Keyframe;
    legacy.Value = value;
    legacy.TrackFlag = key.TrackFlag;
    legacy.Interp = key.Interp;
    legacy.PInterp = key.PInterp;
    legacy.InterpT = key.InterpT;
    legacy.CV1x = key.CV1x;
    legacy.CV1y = key.CV1y;
    legacy.CV2x = key.CV2x;
    legacy.CV2y = key.CV2y;
    legacy.EaseInS = kDefaultStrength;
    legacy.EaseOutS = kDefaultStrength;
    return legacy;
}

template <typename Legacy, typename Convert>
void ConvertKeys(const KeyMap<MetaPosition>& src, KeyMap<Legacy>* dst, Convert convert) {
    dst->clear();
    Legacy value = KeyTypeTraits<Legacy>::Default();
    for (const auto& [t, key] : src) {
        convert(key.Value, &value);
        dst->emplace(t, LegacyKey(key, value));
    }
}

}  // namespace

void CPicture::ConvertMotionListToMotion1(const KeyMap<MetaPosition>& src,
                                          KeyMap<MetaPosition1>* dst) {
    // A key off the unit square keeps the value of the key before it.
    ConvertKeys(src, dst, [](const MetaPosition& from, MetaPosition1* to) {
        ConvertPositionToPosition1(&from, to);
    });
}

void CPicture::ConvertMotionListToMotion2(const KeyMap<MetaPosition>& src,
                                          KeyMap<MetaPosition2>* dst) const {
    ConvertKeys(src, dst, [this](const MetaPosition& from, MetaPosition2* to) {
        ConvertPositionToPosition2(&from, to);
    });
}

HRESULT CPicture::SyncMotionModes() {
    return GuardAllocation([&] {
        // The rebuild clears MotionKeys before it bakes and leaves Position at the last key,
        // so all it touches is kept to be put back.
        auto motionKeys = MotionKeys;
        std::vector<float> keyTimes = KeyTimes;
        const MetaPosition position = MainView.Position;
        const ::Placement placement = MainView.Placement;

        // The legacy lists are built aside and swapped in at the end, so a failure anywhere
        // before leaves every record and map as it was.
        uint32_t legacy = state::kLegacyCentred;
        KeyMap<MetaPosition1> keys1;
        KeyMap<MetaPosition2> keys2;
        const HRESULT hr = GuardAllocation([&] {
            // Decided by the tracks themselves: keys split over all seven tracks by the bulk
            // add are recorded in no KeyTimes entry, and clearing them would lose them.
            bool tracksKeyed = false;
            ForEachFlaggedTrack(*this, AllTracksFlag,
                                [&](const auto& track) { tracksKeyed |= !track.Keys.empty(); });
            if (!tracksKeyed) {
                ClearAllEffectTracks();
            } else {
                const HRESULT rebuilt = RebuildMotionFromEffectTracks();
                if (FAILED(rebuilt)) return rebuilt;
            }
            MainView.Position = position;
            MainView.Placement = placement;
            legacy = LegacyPositionType(MotionKeys.Keys, MainView.Position);
            if (legacy == state::kLegacyCorners)
                ConvertMotionListToMotion2(MotionKeys.Keys, &keys2);
            else
                ConvertMotionListToMotion1(MotionKeys.Keys, &keys1);
            return S_OK;
        });
        if (FAILED(hr)) {
            std::swap(MotionKeys, motionKeys);
            KeyTimes.swap(keyTimes);
            MainView.Position = position;
            MainView.Placement = placement;
            return hr;
        }

        const bool keyed = !MotionKeys.Keys.empty();
        if (legacy == state::kLegacyCorners) {
            ConvertPositionToPosition2(&MainView.Position, &MainView.Position2);
            if (keyed) {
                Motion2Keys.Keys.swap(keys2);
                Motion2Keys.ListValid = 0;
            }
        } else {
            // Keys on the unit square under a position off it leave Position1 as it was.
            ConvertPositionToPosition1(&MainView.Position, &MainView.Position1);
            if (keyed) {
                Motion1Keys.Keys.swap(keys1);
                Motion1Keys.ListValid = 0;
            }
        }
        return S_OK;
    });
}

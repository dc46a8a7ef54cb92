// Random sequences of key edits against a small reference model of the key store. After
// every step the index reads, the walk and the model agree on every map, and the engine's
// effect-key ledger (EffectKeyCount, KeyTimes) equals the model's. Fixed seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/EngineHandle.h"

namespace {

// Bounds two separate numbers: the size of the whole-motion map, and the effect-key counter shared
// by all the tracks.
constexpr size_t kLimit = 10000;
constexpr uint32_t kMapFlags[] = {0, 1, 2, 4, 8, 16, 32, 64};  // map m has flag kMapFlags[m]

// Holds the complete record even in an effect track's map; the comparisons pick out the fields
// that the track really stores.
struct ModelKey {
    MetaPosition Value;
    int32_t Interp;
    EaseParams Ease;  // Keyframe unused
};

// Timing for an array add. The two type lists have one entry per key and `Handles` has four.
// InterpT and the handles take effect only when both are present.
struct ArrayEase {
    std::vector<uint32_t> Interp, PInterp;
    std::vector<double> InterpT, Handles;  // either may be empty
};

// Timing of a key added without ease parameters: type 0, no ease span, and InterpT equal to the
// key's own time.
EaseParams DefaultEase(float t) {
    EaseParams e{};
    e.InterpT = t;
    e.CV1x = e.CV1y = -0.3;
    e.CV2x = e.CV2y = 0.3;
    e.EaseInS = e.EaseOutS = 0.4;
    return e;
}

double Clamp(double v, double lo, double hi) { return v <= lo ? lo : (v > hi ? hi : v); }

// The key store as its contract states it, written plainly.
struct Model {
    // Index 0 is the whole-motion map and 1 to 7 are the effect tracks. Keys compare as exact
    // floats, so nearby times stay separate unless an add asks for replacement.
    std::map<float, ModelKey> Maps[8];
    // Counts effect-key additions, not keys present: overwriting a key still raises it, and
    // removals do not lower it.
    uint32_t EffectKeyCount = 0;
    // Logs effect-key times in the order they were added, duplicates included. Removals leave it
    // alone as well.
    std::vector<float> KeyTimes;

    // The limit is tested before any change, so a refused add leaves the model as it was. At a
    // count of 9999 one more effect key fits; at 10000 it is refused, even if it would only
    // overwrite an existing time.
    HRESULT Add(float t, const MetaPosition& v, uint32_t flag, const uint32_t* interp,
                const EaseParams* ease, bool replace) {
        if ((flag == 0 ? Maps[0].size() : EffectKeyCount) + 1 > kLimit) return E_INVALIDARG;
        ModelKey key{v, interp ? static_cast<int32_t>(*interp) : 1, ease ? *ease : DefaultEase(t)};
        // Handles are clamped only when the caller supplies them and the interpolation is 1 or 2.
        // Type 1 allows y to overshoot (-2..1 and -1..2), type 2 keeps it within one unit, and
        // other values are stored as given.
        if (ease && key.Interp == 1) {
            key.Ease.CV1x = Clamp(key.Ease.CV1x, -1, 0);
            key.Ease.CV1y = Clamp(key.Ease.CV1y, -2, 1);
            key.Ease.CV2x = Clamp(key.Ease.CV2x, 0, 1);
            key.Ease.CV2y = Clamp(key.Ease.CV2y, -1, 2);
        } else if (ease && key.Interp == 2) {
            key.Ease.CV1x = Clamp(key.Ease.CV1x, -1, 0);
            key.Ease.CV1y = Clamp(key.Ease.CV1y, -1, 0);
            key.Ease.CV2x = Clamp(key.Ease.CV2x, 0, 1);
            key.Ease.CV2y = Clamp(key.Ease.CV2y, 0, 1);
        }
        // The whole-motion map overwrites an equal time, ignores `replace` and never touches the
        // counter or the log.
        if (flag == 0) {
            Maps[0][t] = key;
            return S_OK;
        }
        // A flag such as 128 selects no track: the call still succeeds but records nothing. With
        // 127 the key enters seven maps, yet counts as one addition.
        bool any = false;
        for (size_t m = 1; m < 8; ++m) {
            if (!(flag & kMapFlags[m])) continue;
            if (replace) {
                // Removes at most one key, the earliest within the tolerance, which need not be
                // the nearest. With keys at 0.125 and 0.125004, an add at 0.125008 removes the
                // first and keeps the second.
                for (auto it = Maps[m].begin(); it != Maps[m].end(); ++it) {
                    if (static_cast<double>(std::fabs(t - it->first)) <= 1e-5) {
                        Maps[m].erase(it);
                        break;
                    }
                }
            }
            // Stored after the search, so the loop cannot find and erase the key being added.
            Maps[m][t] = key;
            any = true;
        }
        if (any) {
            KeyTimes.push_back(t);
            ++EffectKeyCount;
        }
        return S_OK;
    }

    // Array adds differ from single adds: there is no replacement by tolerance, handles are not
    // clamped, and a flag must be 0, 127 or a single track.
    HRESULT AddArrays(uint32_t flag, const std::vector<float>& times,
                      const std::vector<MetaPosition>& values, const ArrayEase* ease) {
        const size_t n = times.size();
        // The call is accepted or refused as a whole. The test counts `n` once even for flag 127,
        // whose counter then grows by 7n: from 9990, ten keys pass and leave it at 10060. After
        // that, further effect calls fail until a clear, even with no keys.
        if (n > kLimit || (flag == 0 ? Maps[0].size() : EffectKeyCount) + n > kLimit)
            return E_INVALIDARG;
        // A combination such as 3 leaves this empty, so the call succeeds without storing
        // anything, whereas a single add would write to both tracks.
        std::vector<size_t> targets;
        if (flag == 0) targets = {0};
        if (flag == 127) targets = {1, 2, 3, 4, 5, 6, 7};
        for (size_t m = 1; m < 8; ++m)
            if (flag == kMapFlags[m]) targets = {m};
        for (size_t i = 0; i < n; ++i) {
            ModelKey key{values[i], 1, DefaultEase(times[i])};
            if (ease) {
                key.Interp = static_cast<int32_t>(ease->Interp[i]);
                key.Ease.PInterp = ease->PInterp[i];
                // With only one of the two lists given, the default InterpT and handles stay,
                // though the types above have already been taken.
                if (!ease->InterpT.empty() && !ease->Handles.empty()) {
                    key.Ease.InterpT = ease->InterpT[i];
                    key.Ease.CV1x = ease->Handles[4 * i];
                    key.Ease.CV1y = ease->Handles[4 * i + 1];
                    key.Ease.CV2x = ease->Handles[4 * i + 2];
                    key.Ease.CV2y = ease->Handles[4 * i + 3];
                }
            }
            // A time repeated within one call overwrites the earlier key, but each occurrence is
            // still counted below.
            for (size_t m : targets) Maps[m][times[i]] = key;
            // Only single-track calls are logged here; a call with flag 127 raises the counter
            // without adding times.
            if (targets.size() == 1 && targets[0] != 0) KeyTimes.push_back(times[i]);
        }
        // Runs once for the whole call, adding `n` for each target track, so five keys with flag
        // 127 add 35.
        if (!targets.empty() && targets[0] != 0)
            EffectKeyCount += static_cast<uint32_t>(targets.size() * n);
        return S_OK;
    }

    // Applies a removal to the chosen maps: flag 0 means the whole-motion map alone, any other
    // value each track whose bit is set. 200 therefore reaches tracks 8 and 64, and its unknown
    // bit 128 is ignored.
    template <typename Erase>
    void ForSelected(uint32_t flag, Erase erase) {
        for (size_t m = 0; m < 8; ++m)
            if (flag == 0 ? m == 0 : (m > 0 && (flag & kMapFlags[m]))) erase(Maps[m]);
    }
    // Takes the exact time, with no tolerance, and a time that is not there is not an error.
    void Remove(float t, uint32_t flag) {
        ForSelected(flag, [t](auto& map) { map.erase(t); });
    }
    // Both bounds belong to the range, but `to` must be greater than `from`: equal bounds remove
    // nothing, not even a key at that very time.
    void RemoveRange(float from, float to, uint32_t flag) {
        ForSelected(flag, [&](auto& map) {
            for (auto it = map.begin(); it != map.end();)
                it = (to > from && from <= it->first && it->first <= to) ? map.erase(it)
                                                                         : std::next(it);
        });
    }
    // The one operation that takes the counter and the log back to zero.
    void Clear() {
        for (auto& map : Maps) map.clear();
        EffectKeyCount = 0;
        KeyTimes.clear();
    }
};

// The float fields a single-track array call takes, in array order.
std::vector<float MetaPosition::*> FloatFieldsOf(uint32_t flag) {
    using P = MetaPosition;
    // The order must match the order of the pointer arguments, since `AddArrays` passes the arrays
    // by position. Track 32 has no float field because alpha is a byte, and track 64 also has an
    // integer switch that the caller passes first.
    switch (flag) {
        case 1:
            return {&P::CenterX,         &P::CenterY,         &P::TangentVectorX1,
                    &P::TangentVectorY1, &P::TangentVectorX2, &P::TangentVectorY2};
        case 2:
            return {&P::Width, &P::Height};
        case 4:
            return {&P::X1, &P::Y1, &P::X2, &P::Y2, &P::X3, &P::Y3, &P::X4, &P::Y4};
        case 8:
            return {&P::RectCenterX, &P::RectCenterY};
        case 16:
            return {&P::Degree};
        case 64:
            return {&P::S3Ddepth};
        default:
            return {};
    }
}

// Performs each random operation on the model and the engine with the same arguments, then
// compares the two stores in full.
class Driver {
public:
    // A seed fixes the whole sequence, but only within one standard library, because
    // implementations may turn the generator's output into numbers differently.
    explicit Driver(uint32_t seed) : rng_(seed) {}

    // Out of 100 steps, about 45 add one key, 20 add arrays, 17 remove one time, 17 remove a range
    // and 1 clears. Clears are rare so that the counter has time to climb to its limit.
    void Step() {
        const int op = Pick(100);
        if (op < 45)
            AddOne();
        else if (op < 65)
            AddArrays();
        else if (op < 82)
            RemoveOne();
        else if (op < 99)
            RemoveRange();
        else
            Clear();
    }

    // The counter and log come first. A fatal failure in them ends the check, while one inside
    // `CheckMap` leaves only that call and the remaining maps are still compared.
    void Check() {
        CPicture* p = engine_.picture();
        ASSERT_EQ(p->EffectKeyCount, model_.EffectKeyCount);
        ASSERT_EQ(p->KeyTimes, model_.KeyTimes);
        for (size_t m = 0; m < 8; ++m) CheckMap(m);
    }

private:
    // The distribution includes both ends, hence `n - 1`; `n` must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    uint32_t AnyOf(std::initializer_list<uint32_t> values) {
        return values.begin()[Pick(int(values.size()))];
    }

    // Times on a coarse grid, nudged by amounts inside and outside the 1e-5 replace tolerance.
    float Time() {
        // The coarse grid makes repeats and near misses frequent. Nudges of 4e-6 and 1e-6 on one
        // base lie within the tolerance of each other, while 4e-6 and -8e-6 are 1.2e-5 apart and
        // do not.
        const float base[] = {0.0f, -0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f};
        const float nudge[] = {0.0f, 0.0f, 0.000004f, -0.000008f, 0.000012f, 0.000001f, -0.000002f};
        return base[Pick(7)] + nudge[Pick(7)];
    }

    // The record is zeroed first so that padding and any field not filled below have a defined
    // value.
    MetaPosition Value() {
        MetaPosition v;
        std::memset(&v, 0, sizeof v);
        for (float* f : keytest::FloatFields(v)) *f = static_cast<float>(Uniform(-2.0, 2.0));
        v.Alpha = static_cast<uint8_t>(Pick(256));
        v.EnableS3Ddepth = Pick(2);
        return v;
    }

    // Handles are drawn from -3..3, wider than each clamping range, so both bounds are hit as well
    // as values in between.
    EaseParams Ease() {
        EaseParams e{};
        e.PInterp = static_cast<uint32_t>(Pick(37));
        e.InterpT = Uniform(0, 1);
        e.EaseST = static_cast<float>(Uniform(0, 1));
        e.EaseET = static_cast<float>(Uniform(0, 1));
        e.CV1x = Uniform(-3, 3);
        e.CV1y = Uniform(-3, 3);
        e.CV2x = Uniform(-3, 3);
        e.CV2y = Uniform(-3, 3);
        e.EaseInS = Uniform(0, 1);
        e.EaseOutS = Uniform(0, 1);
        return e;
    }

    // About a quarter of the calls leave out the interpolation and a third leave out the ease
    // parameters, which exercises the defaults.
    void AddOne() {
        const float t = Time();
        const MetaPosition v = Value();
        // Besides single tracks, the list has combinations (3, 5, 96, 127), a flag without any
        // track (128), and one with an unknown bit on top of all seven tracks (255).
        const uint32_t flag = AnyOf({0, 1, 2, 4, 8, 16, 32, 64, 127, 5, 3, 96, 128, 255});
        const uint32_t interp = AnyOf({0, 1, 2, 5});
        const bool withInterp = Pick(4) != 0;
        const bool withEase = Pick(3) != 0;
        const EaseParams ease = Ease();
        const bool replace = Pick(2) != 0;
        // The model runs first, and its result is what the engine must return, refusals included.
        const HRESULT expected = model_.Add(t, v, flag, withInterp ? &interp : nullptr,
                                            withEase ? &ease : nullptr, replace);
        ASSERT_EQ(engine_->AddMotionKeyframe(t, &v, flag, withInterp ? &interp : nullptr,
                                             withEase ? &ease : nullptr, replace ? 1 : 0),
                  expected);
    }

    // Builds the same keys in two layouts: whole records for the model, and for the engine the
    // arrays that the flag calls for.
    void AddArrays() {
        const uint32_t flag = AnyOf({0, 127, 1, 2, 4, 8, 16, 32, 64, 3});
        // Now and then a large call, to run into the limit.
        const size_t n = Pick(15) == 0 ? 1000 + size_t(Pick(1500)) : size_t(Pick(13));
        std::vector<float> times(n);
        std::vector<MetaPosition> values(n);
        for (size_t i = 0; i < n; ++i) {
            // Large calls take times from the whole range, because the grid offers fewer than
            // fifty distinct values and would collapse them into a few keys.
            times[i] = n > 100 ? static_cast<float>(Uniform(0, 1)) : Time();
            values[i] = Value();
        }
        const int form = Pick(3);  // plain, with handles, with interpolation types only
        ArrayEase ease;
        // The plain form leaves all four vectors empty. The form with types only leaves InterpT
        // and the handles empty, and these become null pointers below.
        for (size_t i = 0; i < n && form > 0; ++i) {
            ease.Interp.push_back(AnyOf({0, 1, 2}));
            ease.PInterp.push_back(static_cast<uint32_t>(Pick(37)));
            if (form == 1) {
                ease.InterpT.push_back(Uniform(0, 1));
                for (int k = 0; k < 4; ++k) ease.Handles.push_back(Uniform(-3, 3));
            }
        }
        const HRESULT expected = model_.AddArrays(flag, times, values, form > 0 ? &ease : nullptr);

        // One array per field, in the order the track reads them.
        const std::vector<float MetaPosition::*> floatFields = FloatFieldsOf(flag);
        std::vector<std::vector<float>> fields(floatFields.size(), std::vector<float>(n));
        std::vector<uint8_t> alphas(n);
        std::vector<int32_t> depthOn(n);
        // Slots that the flag does not use stay null.
        const void* a[8] = {};
        for (size_t i = 0; i < n; ++i) {
            for (size_t k = 0; k < floatFields.size(); ++k)
                fields[k][i] = values[i].*floatFields[k];
            alphas[i] = values[i].Alpha;
            depthOn[i] = values[i].EnableS3Ddepth;
        }
        // Flags 0 and 127 read whole records. Flag 3 selects nothing, but is given the same valid
        // array.
        if (flag == 0 || flag == 127 || flag == 3) {
            a[0] = values.data();
        } else if (flag == 32) {
            a[0] = alphas.data();
        } else if (flag == 64) {
            a[0] = depthOn.data();
            a[1] = fields[0].data();
        } else {
            for (size_t k = 0; k < fields.size(); ++k) a[k] = fields[k].data();
        }
        const double* interpT = ease.InterpT.empty() ? nullptr : ease.InterpT.data();
        const double* cv = ease.Handles.empty() ? nullptr : ease.Handles.data();
        const HRESULT got =
            form == 0
                ? engine_->AddMotionKeyframes(flag, uint32_t(n), times.data(), a[0], a[1], a[2],
                                              a[3], a[4], a[5], a[6], a[7])
                : engine_->AddMotionKeyframesEx(flag, uint32_t(n), times.data(), ease.Interp.data(),
                                                ease.PInterp.data(), interpT, cv, a[0], a[1], a[2],
                                                a[3], a[4], a[5], a[6], a[7]);
        ASSERT_EQ(got, expected) << "flag " << flag << " count " << n;
    }

    void RemoveOne() {
        const float t = Time();
        const uint32_t flag = AnyOf({0, 1, 2, 4, 8, 16, 32, 64, 127, 6, 200});
        model_.Remove(t, flag);
        ASSERT_EQ(engine_->RemoveMotionKeyframe(t, flag), S_OK);
    }

    // The upper bound lies about 0.1 below `from`, at it, or 0.1 or 0.2 above, so reversed and
    // nearly empty ranges occur too. Both stores get the same rounded values.
    void RemoveRange() {
        const float from = Time();
        const float to = from + static_cast<float>(AnyOf({0, 1, 2, 3})) * 0.1f - 0.1f;
        const uint32_t flag = AnyOf({0, 1, 2, 4, 8, 16, 32, 64, 127, 6});
        model_.RemoveRange(from, to, flag);
        ASSERT_EQ(engine_->RemoveMotionKeyframesInRange(from, to, flag), S_OK);
    }

    void Clear() {
        model_.Clear();
        ASSERT_EQ(engine_->ClearMotionKeyframes(), S_OK);
    }

    // Steps through the model's map with the engine's walk and the indexed reads side by side. The
    // indexed reads happen between two steps of the walk, so they must not move its position.
    void CheckMap(size_t m) {
        const uint32_t flag = kMapFlags[m];
        const auto& want = model_.Maps[m];
        ASSERT_EQ(engine_->GetMotionKeyframeCount(flag), want.size()) << "flag " << flag;

        float t = 0.0f;
        MetaPosition value;
        uint32_t interp = 0;
        EaseParams ease{};
        HRESULT walk = engine_->GetFirstMotionKeyframeEx(flag, &t, &value, &interp, &ease);
        int32_t index = 0;
        for (const auto& [time, key] : want) {
            ASSERT_EQ(walk, S_OK) << "flag " << flag << " key " << index;
            EXPECT_EQ(t, time) << "flag " << flag << " key " << index;
            // The walk fills a whole record, so the fields that the track does not store are
            // checked too: they must hold the background values. Comparing with flag 0 covers all
            // fields.
            MetaPosition expected = keytest::WalkBackground();
            keytest::CopyFields(flag, key.Value, expected);
            EXPECT_TRUE(keytest::SameFields(0, value, expected))
                << "flag " << flag << " key " << index;
            // The whole-motion walk does not report timing, so there is none to compare for flag
            // 0.
            if (flag) {
                EXPECT_EQ(interp, static_cast<uint32_t>(key.Interp))
                    << "flag " << flag << " key " << index;
                keytest::ExpectSameEase(ease, key.Ease, t);
            }

            // The indexed read is compared on the track's own fields alone, since it promises
            // nothing about the others.
            float indexed = 0.0f;
            MetaPosition byIndex{};
            ASSERT_EQ(engine_->GetMotionKeyframe(index, &indexed, &byIndex, flag), S_OK)
                << "flag " << flag;
            EXPECT_EQ(indexed, t) << "flag " << flag << " key " << index;
            EXPECT_TRUE(keytest::SameFields(flag, byIndex, key.Value))
                << "flag " << flag << " key " << index;
            if (flag) {
                uint32_t trackInterp = 0;
                EaseParams trackEase{};
                ASSERT_EQ(engine_->GetTrackKeyframe(flag, index, &indexed, &byIndex, &trackInterp,
                                                    &trackEase),
                          S_OK);
                EXPECT_EQ(trackInterp, static_cast<uint32_t>(key.Interp))
                    << "flag " << flag << " key " << index;
                keytest::ExpectSameEase(trackEase, key.Ease, indexed);
            }
            walk = engine_->GetNextMotionKeyframeEx(flag, &t, &value, &interp, &ease);
            ++index;
        }
        // Once the keys run out, the walk must report failure; for an empty map, this is already
        // the result of the first call.
        EXPECT_EQ(walk, E_FAIL) << "flag " << flag;
        float past;
        MetaPosition pastValue;
        // `index` now equals the number of keys, one past the last. Effect tracks and the
        // whole-motion map refuse it with different codes.
        EXPECT_EQ(engine_->GetMotionKeyframe(index, &past, &pastValue, flag),
                  flag ? E_INVALIDARG : E_FAIL);
    }

    std::mt19937 rng_;
    EngineHandle engine_;
    Model model_;
};

// The parameter is the seed of one random sequence.
class KeyStoreModel : public ::testing::TestWithParam<uint32_t> {};

}  // namespace

TEST_P(KeyStoreModel, EngineFollowsTheModelThroughRandomEdits) {
    Driver driver(GetParam());
    for (int step = 0; step < 300; ++step) {
        // Puts the step number into each failure message; together with the seed it locates the
        // edit that broke the agreement.
        SCOPED_TRACE(step);
        // A fatal failure inside a helper returns only from that helper, so this wrapper is needed
        // to stop the test itself.
        ASSERT_NO_FATAL_FAILURE(driver.Step());
        ASSERT_NO_FATAL_FAILURE(driver.Check());
        // Also stops on non-fatal mismatches: once the stores differ, later steps would mostly
        // repeat the same difference.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, KeyStoreModel, ::testing::Values(1u, 7u, 42u, 2024u, 99991u));

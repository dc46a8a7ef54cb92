// Whether the picture can change around a time: keys at t, keys of different value on both
// sides of t, in the whole-motion map, the source-region keys and the effect tracks, and
// the sources that change by themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "tests/support/EngineHandle.h"

namespace {

// Runs a table of small key setups, each on the picture of a new engine, and compares
// IsStaticAtTime with the expected answer: 1 where the picture holds still around the time, 0
// where it may change. The paired setups put their keys at 0.2 and 0.8, so 0.5 falls between two
// neighbours, 0.2 or 0.8 hits a key and 0.9 lies past the last. Neighbours start from the same
// base record and differ in one chosen place, so a wrong answer points to that place.
MetaPosition Pos() { return DefaultPosition(); }

// One changed byte of a field: its lowest, so a float stays finite.
template <typename Record, typename Field>
Record WithByteChanged(Record r, Field Record::*field) {
    // Flipping a bit changes the byte whatever it held, which writing a fixed value would not. On
    // a little-endian machine an integer 80 becomes 81 and a float 0.0 becomes about 1.4e-45, so a
    // comparison with any tolerance would miss it. The record came by value, so the caller's own
    // stays as it was.
    reinterpret_cast<unsigned char*>(&(r.*field))[0] ^= 1;
    return r;
}

// Setup is a function and not a finished picture because the table exists before any engine does.
struct StaticCase {
    const char* Name;
    std::function<void(CPicture&)> Setup;
    float T;
    uint32_t Expected;
};

// Both times are the same float literals that the cases use for T, so a hit on a key is exact.
void MotionKeysAt(CPicture& p, const MetaPosition& a, const MetaPosition& b) {
    PutKey(p.MotionKeys, 0.2f, a);
    PutKey(p.MotionKeys, 0.8f, b);
}

void RegionKeysAt(CPicture& p, const MetaSourceRegion& a, const MetaSourceRegion& b) {
    p.SourceRegionKeys.Keys[0.2f] = a;
    p.SourceRegionKeys.Keys[0.8f] = b;
}

// Fills one effect track and lists the same two times in KeyTimes, so the track and the time list
// agree. Nothing goes into MotionKeys, so the answer has to come from the track.
void CentreKeysAt(CPicture& p, float secondX) {
    PutKey(p.PosTrack, 0.2f, Centre(0.5f, 0.5f));
    PutKey(p.PosTrack, 0.8f, Centre(secondX, 0.5f));
    p.KeyTimes = {0.2f, 0.8f};
}

const MetaSourceRegion kRegion{0, 0, 80, 60, 0.0f};

const StaticCase kCases[] = {
    {"no keys", [](CPicture&) {}, 0.5f, 1},
    {"motion key exactly at t", [](CPicture& p) { MotionKeysAt(p, Pos(), Pos()); }, 0.2f, 0},
    {"single motion key, t before", [](CPicture& p) { PutKey(p.MotionKeys, 0.5f, Pos()); }, 0.3f,
     1},
    {"single motion key, t at it", [](CPicture& p) { PutKey(p.MotionKeys, 0.5f, Pos()); }, 0.5f, 0},
    {"single motion key, t after", [](CPicture& p) { PutKey(p.MotionKeys, 0.5f, Pos()); }, 0.7f, 1},
    {"equal motion neighbours", [](CPicture& p) { MotionKeysAt(p, Pos(), Pos()); }, 0.5f, 1},
    {"neighbour differs in TangentVectorX2",
     [](CPicture& p) {
         MotionKeysAt(p, Pos(), WithByteChanged(Pos(), &MetaPosition::TangentVectorX2));
     },
     0.5f, 0},
    {"neighbour differs in S3Ddepth",
     [](CPicture& p) { MotionKeysAt(p, Pos(), WithByteChanged(Pos(), &MetaPosition::S3Ddepth)); },
     0.5f, 0},
    {"neighbours differ only in padding",
     [](CPicture& p) {
         MetaPosition b = Pos();
         // The three bytes after Alpha belong to no field.
         reinterpret_cast<unsigned char*>(&b.Alpha)[1] ^= 0xFF;
         // The answer 1 asks for a comparison field by field; a memcmp over the whole record could
         // see the flipped padding byte and answer 0.
         MotionKeysAt(p, Pos(), b);
     },
     0.5f, 1},
    {"-0.0 and +0.0 differ",
     [](CPicture& p) {
         MetaPosition b = Pos();
         // The operator == calls -0.0f and 0.0f equal, though their sign bits differ. The expected
         // 0 therefore asks for the bytes of each field to be compared, not the float values.
         b.Degree = -0.0f;
         MotionKeysAt(p, Pos(), b);
     },
     0.5f, 0},
    {"t beyond the last key",
     [](CPicture& p) {
         MetaPosition b = Pos();
         // The two keys differ, yet 0.9 has no key after it, so there is nothing to move towards
         // and the answer is 1.
         b.CenterX = 0.1f;
         MotionKeysAt(p, Pos(), b);
     },
     0.9f, 1},
    {"position keys alone with different centres", [](CPicture& p) { CentreKeysAt(p, 0.7f); }, 0.5f,
     0},
    {"position keys alone with equal centres", [](CPicture& p) { CentreKeysAt(p, 0.5f); }, 0.5f, 1},
    {"position key alone exactly at t", [](CPicture& p) { CentreKeysAt(p, 0.5f); }, 0.8f, 0},
    {"opacity keys alone that differ",
     [](CPicture& p) {
         PutKey(p.OpacityTrack, 0.2f, Opacity(255));
         PutKey(p.OpacityTrack, 0.8f, Opacity(10));
         p.KeyTimes = {0.2f, 0.8f};
     },
     0.5f, 0},
    {"source changes by itself", [](CPicture& p) { p.MainView.Source.SrcFixed = 0; }, 0.5f, 0},
    {"reveal", [](CPicture& p) { p.MainView.Source.Subtype = 1; }, 0.5f, 0},
    {"region key exactly at t", [](CPicture& p) { RegionKeysAt(p, kRegion, kRegion); }, 0.8f, 0},
    {"single region key, t before", [](CPicture& p) { p.SourceRegionKeys.Keys[0.5f] = kRegion; },
     0.3f, 1},
    {"single region key, t at it", [](CPicture& p) { p.SourceRegionKeys.Keys[0.5f] = kRegion; },
     0.5f, 0},
    {"single region key, t after", [](CPicture& p) { p.SourceRegionKeys.Keys[0.5f] = kRegion; },
     0.7f, 1},
    {"equal region neighbours", [](CPicture& p) { RegionKeysAt(p, kRegion, kRegion); }, 0.5f, 1},
    {"region neighbour differs in Degree",
     [](CPicture& p) {
         RegionKeysAt(p, kRegion, WithByteChanged(kRegion, &MetaSourceRegion::Degree));
     },
     0.5f, 0},
    {"region neighbour differs in Right",
     [](CPicture& p) {
         RegionKeysAt(p, kRegion, WithByteChanged(kRegion, &MetaSourceRegion::Right));
     },
     0.5f, 0},
};

TEST(StaticAtTime, Table) {
    for (const StaticCase& c : kCases) {
        EngineHandle engine;
        CPicture& p = *engine.picture();
        c.Setup(p);
        // EXPECT lets the remaining rows run after a mismatch, and the name tells which row
        // failed.
        EXPECT_EQ(p.IsStaticAtTime(c.T), c.Expected) << c.Name;
    }
}

}  // namespace

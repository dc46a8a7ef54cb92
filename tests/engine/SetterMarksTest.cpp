// Each setter marks stale exactly the caches that depend on the fields it changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/VirtualMemory.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Runs a table of small edits against new engines and compares the caches that went stale with an
// expected set. A typical row reads a record, changes one field or none and writes it back. Prime
// must run before the edit, since a new picture already has stale layers, and Observe then gathers
// what was lost as a bit set, so an extra mark fails just like a missing one. The tests after the
// table check the values that setters store and the input they refuse.
enum Mark : unsigned {
    CacheInvalid = 1u << 0,
    CombinedReleased = 1u << 1,
    SourceStale = 1u << 2,
    DecodeAgain = 1u << 3,
    RegionOff = 1u << 4,
    MaskReload = 1u << 5,
    MaskRefit = 1u << 6,
};

// A snapshot of what is stale: the layer bits as the picture holds them, plus the other caches as
// Mark bits.
struct Observed {
    // Bit 1 is the face layer, 2 the border and 4 the shadow, so 7 means that all three must be
    // drawn again.
    uint8_t layers;
    unsigned marks;
    bool operator==(const Observed&) const = default;
};

// GoogleTest prints a failed comparison through this operator. The layer byte is cast to int
// because a uint8_t would print as a character, and std::dec undoes the hex mode for later output.
std::ostream& operator<<(std::ostream& os, const Observed& o) {
    return os << "layers " << int(o.layers) << " marks 0x" << std::hex << o.marks << std::dec;
}

// Puts every cache in its "current" state so that any mark a setter sets shows.
void Prime(CPicture* p) {
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    // A released combined layer is recognised by its missing block, so there must be one to
    // release. A block that is already present is kept.
    if (!p->MainView.RenderState.CombinedLayer.Base) {
        p->MainView.RenderState.CombinedLayer.Base = platform::VirtualBlock::Allocate(4096);
        // The capacity has to agree with the block, or the picture would hold a buffer of unknown
        // size.
        p->MainView.RenderState.CombinedLayer.Capacity = 4096;
    }
    p->MainView.SourceBuffer.SourceFrameValid = 1;
    p->SourceDecoded = 1;
    // The region is switched on without setting one, so that a setter that turns it off can be
    // seen.
    p->MainView.Region.Enabled = 1;
    p->MaskLoaded = 1;
    p->MainView.RenderState.MaskBufferValid = 1;
    // Cleared last, so that a 1 seen afterwards comes from the setter under test.
    p->SettingsChanged = 0;
}

// Most flags mean "still valid", so they are inverted here: a cleared flag becomes a set bit.
// Right after Prime the result is therefore layers 0 and marks 0.
Observed Observe(const CPicture* p) {
    unsigned m = 0;
    if (p->RenderCache.Invalid) m |= CacheInvalid;
    if (!p->MainView.RenderState.CombinedLayer.Base) m |= CombinedReleased;
    if (!p->MainView.SourceBuffer.SourceFrameValid) m |= SourceStale;
    if (!p->SourceDecoded) m |= DecodeAgain;
    if (!p->MainView.Region.Enabled) m |= RegionOff;
    if (!p->MaskLoaded) m |= MaskReload;
    if (!p->MainView.RenderState.MaskBufferValid) m |= MaskRefit;
    return {p->MainView.RenderState.Dirty, m};
}

// Builds the read, edit and write-back step of a row. Record is named by the caller because it
// cannot be deduced from the edit, while the two member pointers are deduced. They are captured by
// value, since the returned function outlives this call.
template <typename Record, typename Getter, typename Setter>
std::function<HRESULT(IVOM_Picture*)> Change(Getter get, Setter set,
                                             std::function<void(Record&)> edit) {
    return [=](IVOM_Picture* e) {
        // The getter fills the record before the edit runs, so the fields the edit leaves alone go
        // back with their current values.
        Record r;
        (e->*get)(&r);
        edit(r);
        return (e->*set)(&r);
    };
}

// The edit is pasted into a lambda whose record is named r. A row that changes nothing passes
// (void)r, which keeps the parameter used. Each source row expects DecodeAgain, even the unchanged
// one, as SetSource drops the decoded picture on every successful write in the table.
#define SOURCE(edit)                                                       \
    Change<MetaSource>(&IVOM_Picture::GetSource, &IVOM_Picture::SetSource, \
                       [](MetaSource& r) { edit; })
// A key colour redraws the face and makes the source frame stale, while mask fields touch all
// layers. A new mask file or stretch factor needs a reload and a refit; stretch mode and blur need
// just the refit. NaN never compares equal, so a NaN sharpness counts as a change.
#define SHAPE(edit) \
    Change<MetaShape>(&IVOM_Picture::GetShape, &IVOM_Picture::SetShape, [](MetaShape& r) { edit; })
// Alpha and tint are applied when the layers are combined, so they release the combined layer and
// leave the face bit clear. Blur alters the face itself and sets bit 1 as well.
#define FACE(edit) \
    Change<MetaFace>(&IVOM_Picture::GetFace, &IVOM_Picture::SetFace, [](MetaFace& r) { edit; })
// The same split as for the face: alpha matters when combining, while size and colours alter the
// drawn border and set bit 2.
#define BORDER(edit)                                                       \
    Change<MetaBorder>(&IVOM_Picture::GetBorder, &IVOM_Picture::SetBorder, \
                       [](MetaBorder& r) { edit; })
// Moving the shadow, sideways or in depth, reuses its drawn layer; blur and height change its
// pixels and set bit 4.
#define SHADOW(edit)                                                       \
    Change<MetaShadow>(&IVOM_Picture::GetShadow, &IVOM_Picture::SetShadow, \
                       [](MetaShadow& r) { edit; })
// Rotation is compared with a tolerance: adding 1e-13 degrees counts as no change, 1e-11 does.
// Geometry redraws all layers and decodes again, and a new width also refits the mask. Centre and
// depth just release the combined layer, while tangents and the centre offset mark nothing.
#define POSITION(edit)                                                           \
    Change<MetaPosition>(&IVOM_Picture::GetPosition, &IVOM_Picture::SetPosition, \
                         [](MetaPosition& r) { edit; })
// An identical colour record marks nothing; a changed colour redraws the layers and makes the
// source frame stale.
#define COLOR(edit)                                                                       \
    Change<MetaColorSource>(&IVOM_Picture::GetColorSource, &IVOM_Picture::SetColorSource, \
                            [](MetaColorSource& r) { edit; })
// A new pixel pointer also turns the source region off, which a new colour does not.
#define BUFFER(edit)                                                                         \
    Change<MetaBufferSource>(&IVOM_Picture::GetBufferSource, &IVOM_Picture::SetBufferSource, \
                             [](MetaBufferSource& r) { edit; })
// A PosType of 0 differs from the stored type and marks the cache, although the setter then stores
// 2. A new interpolation alone marks nothing.
#define PICTURE(edit)                                                         \
    Change<MetaPicture>(&IVOM_Picture::GetPosType, &IVOM_Picture::SetPosType, \
                        [](MetaPicture& r) { edit; })
// Reflection is not compared with the stored record: writing the same values back still
// invalidates the cache.
#define REFLECTION(edit)                                                               \
    Change<MetaReflection>(&IVOM_Picture::GetReflection, &IVOM_Picture::SetReflection, \
                           [](MetaReflection& r) { edit; })
// Motion blur is compared first, so an unchanged record marks nothing and a new strength marks
// just the cache.
#define BLUR(edit)                                                                     \
    Change<MetaMotionBlur>(&IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur, \
                           [](MetaMotionBlur& r) { edit; })

// The name appears in failure messages and, cleaned up, in the test name, so rows need names that
// still differ once punctuation is replaced.
struct Row {
    std::string name;
    std::function<HRESULT(IVOM_Picture*)> apply;
    Observed expected;
};

// Has static storage, so the pointer given to an engine stays valid for the whole run.
uint8_t dummyPixels[16];

// The table is built on the first call and then shared by the test, the parameter range and the
// name function, so an index means the same row in all three. Rows that change nothing matter as
// much as the others: they show which setters compare the record first and which mark regardless.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"region null",
         [](IVOM_Picture* e) { return e->SetSourceRegion(nullptr); },
         {7, CacheInvalid | RegionOff}},
        {"region same",
         [](IVOM_Picture* e) {
             // Even an identical region marks all layers and the cache; the region itself stays
             // enabled, unlike with a null one.
             MetaSourceRegion r;
             e->GetSourceRegion(&r);
             return e->SetSourceRegion(&r);
         },
         {7, CacheInvalid}},
        {"colour same", COLOR((void)r), {0, 0}},
        {"colour Color1", COLOR(r.Color1 = 0x123456), {7, CacheInvalid | SourceStale}},
        {"buffer same", BUFFER((void)r), {0, 0}},
        {"buffer Bits", BUFFER(r.Bits = dummyPixels), {7, CacheInvalid | SourceStale | RegionOff}},
        {"source same", SOURCE((void)r), {0, DecodeAgain}},
        {"source FileName",
         SOURCE(r.FileName[0] = u'a'),
         {7, CacheInvalid | SourceStale | RegionOff | DecodeAgain}},
        {"source Subtype", SOURCE(r.Subtype = 1), {0, DecodeAgain}},
        {"source ImageStereoMode", SOURCE(r.ImageStereoMode = 2), {0, DecodeAgain}},
        {"source picture with SrcFixed 0", SOURCE(r.SrcFixed = 0), {0, DecodeAgain}},
        {"source SrcStretchMode", SOURCE(r.SrcStretchMode = 2), {7, CacheInvalid | DecodeAgain}},
        {"source UseAlpha",
         SOURCE(r.UseAlpha = 1),
         {7, CacheInvalid | SourceStale | RegionOff | DecodeAgain}},
        {"shape same", SHAPE((void)r), {0, 0}},
        {"shape version only", SHAPE(r.ChromaKey_Version = 8.0f), {0, 0}},
        {"shape ColorKey", SHAPE(r.ColorKey = 0x00FF00), {1, CacheInvalid | SourceStale}},
        {"shape edge sharpness NaN",
         SHAPE(r.ColorKeyEdgeSharpness = std::nanf("")),
         {1, CacheInvalid | SourceStale}},
        {"shape MaskFile", SHAPE(r.MaskFile[0] = u'm'), {7, CacheInvalid | MaskReload | MaskRefit}},
        {"shape MaskStretchFactorX1",
         SHAPE(r.MaskStretchFactorX1 = 0.5f),
         {7, CacheInvalid | MaskReload | MaskRefit}},
        {"shape MaskStretchMode", SHAPE(r.MaskStretchMode = 2), {7, CacheInvalid | MaskRefit}},
        {"shape MaskBlurRadius", SHAPE(r.MaskBlurRadius = 3), {7, CacheInvalid | MaskRefit}},
        {"face same", FACE((void)r), {0, 0}},
        {"face Alpha", FACE(r.Alpha = 10), {0, CacheInvalid | CombinedReleased}},
        {"face BlurRadius", FACE(r.BlurRadius = 2), {1, CacheInvalid | CombinedReleased}},
        {"face tint", FACE(r.EnableBlendingColor = 1), {0, CacheInvalid | CombinedReleased}},
        {"border Alpha", BORDER(r.Alpha = 10), {0, CacheInvalid | CombinedReleased}},
        {"border Size", BORDER(r.Size = 9), {2, CacheInvalid | CombinedReleased}},
        {"border Color4", BORDER(r.Color4 = 1), {2, CacheInvalid | CombinedReleased}},
        {"shadow same", SHADOW((void)r), {0, 0}},
        {"shadow OffsetX", SHADOW(r.OffsetX = 5.0f), {0, CacheInvalid | CombinedReleased}},
        {"shadow depth offset",
         SHADOW(r.OffsetS3Ddepth = 0.1f),
         {0, CacheInvalid | CombinedReleased}},
        {"shadow BlurRadius", SHADOW(r.BlurRadius = 1), {4, CacheInvalid | CombinedReleased}},
        {"shadow Height", SHADOW(r.Height = 1), {4, CacheInvalid | CombinedReleased}},
        {"position same", POSITION((void)r), {0, 0}},
        {"position Degree +1e-13", POSITION(r.Degree += 1e-13f), {0, 0}},
        {"position Degree +1e-11",
         POSITION(r.Degree += 1e-11f),
         {7, CacheInvalid | SourceStale | DecodeAgain}},
        {"position corner", POSITION(r.X2 = 0.9f), {7, CacheInvalid | SourceStale | DecodeAgain}},
        {"position Width",
         POSITION(r.Width = 0.5f),
         {7, CacheInvalid | SourceStale | DecodeAgain | MaskRefit}},
        {"position CenterX", POSITION(r.CenterX = 0.25f), {0, CacheInvalid | CombinedReleased}},
        {"position depth", POSITION(r.S3Ddepth = 0.1f), {0, CacheInvalid | CombinedReleased}},
        {"position tangent", POSITION(r.TangentVectorX1 = 0.2f), {0, 0}},
        {"position centre offset", POSITION(r.RectCenterX = 0.2f), {0, 0}},
        {"postype 0", PICTURE(r.PosType = 0), {0, CacheInvalid}},
        {"postype interpolation only", PICTURE(r.Interpolation = 2), {0, 0}},
        {"reflection same", REFLECTION((void)r), {0, CacheInvalid}},
        {"motion blur same", BLUR((void)r), {0, 0}},
        {"motion blur Strength", BLUR(r.Strength = 2.0f), {0, CacheInvalid}},
    };
    return rows;
}

class SetterMarks : public ::testing::TestWithParam<size_t> {};

}  // namespace

// A new engine for each row keeps the marks of one row out of the next. The change flag is
// expected to be 1 even where the row marks no cache, because it records a successful call and not
// a difference.
TEST_P(SetterMarks, MarksExactlyWhatDepends) {
    const Row& row = Rows()[GetParam()];
    EngineHandle engine;
    Prime(engine.picture());
    ASSERT_EQ(row.apply(engine.get()), S_OK) << row.name;
    EXPECT_EQ(Observe(engine.picture()), row.expected) << row.name;
    EXPECT_EQ(engine.picture()->SettingsChanged, 1u) << row.name;
}

// The range is taken from the table size, so a new row becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Table, SetterMarks, ::testing::Range<size_t>(0, Rows().size()),
                         [](const auto& info) {
                             std::string n = Rows()[info.param].name;
                             // Test names may hold letters, digits and underscores: "position
                             // Degree +1e-13" becomes "position_Degree__1e_13". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(SetterValues, SourceForcesFixedPicturesAndKeepsHostBuffersAsGiven) {
    EngineHandle engine;
    MetaSource src;
    engine->GetSource(&src);
    src.SrcFixed = 0;
    // With type 1 the zero in SrcFixed is stored as 1.
    src.Type = 1;
    engine->SetSource(&src);
    MetaSource stored;
    engine->GetSource(&stored);
    EXPECT_EQ(stored.SrcFixed, 1);
    // src still holds SrcFixed 0, as the stored record was read into a separate variable. Type 3
    // keeps that zero.
    src.Type = 3;
    engine->SetSource(&src);
    engine->GetSource(&stored);
    EXPECT_EQ(stored.SrcFixed, 0);
    src.Type = 4;
    // For type 4 the animation duration replaces the 15000 that a new picture starts with.
    src.AnimationDuration = 4000;
    engine->SetSource(&src);
    EXPECT_EQ(engine.picture()->SequenceDuration, 4000u);
}

TEST(SetterValues, PosTypeIsAlwaysTheCompositeType) {
    EngineHandle engine;
    // The 0 is accepted but stored as 2, while the interpolation beside it is kept as given.
    MetaPicture pic{0, 2};
    ASSERT_EQ(engine->SetPosType(&pic), S_OK);
    MetaPicture stored;
    engine->GetPosType(&stored);
    EXPECT_EQ(stored.PosType, 2);
    EXPECT_EQ(stored.Interpolation, 2);
}

TEST(SetterValues, RegionGetterKeepsTheLastRegionWhenDisabled) {
    EngineHandle engine;
    MetaSourceRegion region{1, 2, 30, 40, 5.0f};
    engine->SetSourceRegion(&region);
    // The region is also kept in floating point, and that copy is updated by the same call.
    EXPECT_EQ(engine.picture()->MainView.Region.RectF.Right, 30.0f);
    // Null switches the region off without clearing it, so the getter still returns the last
    // values and Enabled alone tells whether they apply.
    engine->SetSourceRegion(nullptr);
    MetaSourceRegion stored;
    engine->GetSourceRegion(&stored);
    EXPECT_TRUE(EqualBytes(stored, region));
    EXPECT_EQ(engine.picture()->MainView.Region.Enabled, 0u);
}

TEST(SetterFailures, NullAndNonFiniteInputChangeNothing) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // Priming comes before the snapshot; on a new picture the marks are already set and an
    // unwanted one would go unnoticed.
    Prime(p);
    const Observed before = Observe(p);
    MetaPosition positionBefore;
    engine->GetPosition(&positionBefore);

    EXPECT_EQ(engine->SetColorSource(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetBufferSource(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetSource(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetShape(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetFace(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetBorder(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetShadow(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetPosition(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetPosType(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetOutput(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetReflection(nullptr), E_FAIL);
    EXPECT_EQ(engine->SetMotionBlur(nullptr), E_FAIL);
    // Each bad value is tried in the width and in the height on its own, starting from a good
    // record, so the refusal can only come from that one field.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        MetaPosition w = positionBefore;
        w.Width = bad;
        EXPECT_EQ(engine->SetPosition(&w), E_FAIL);
        MetaPosition h = positionBefore;
        h.Height = bad;
        EXPECT_EQ(engine->SetPosition(&h), E_FAIL);
    }
    MetaPosition positionAfter;
    engine->GetPosition(&positionAfter);
    EXPECT_TRUE(EqualBytes(positionBefore, positionAfter));
    // A refused call must leave the caches current as well as the settings, and it does not raise
    // the change flag.
    EXPECT_EQ(Observe(p), before);
    EXPECT_EQ(p->SettingsChanged, 0u);
}

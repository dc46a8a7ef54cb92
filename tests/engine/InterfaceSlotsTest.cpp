// The host calls the engine through its table of virtual operations, so every operation
// must sit at its fixed place in that table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VOM_Picture.h"

namespace {

// In the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset
// of its entry in the table of virtual operations.
template <typename MemberFunction>
size_t SlotOf(MemberFunction function) {
    // This mirrors the two words of such a pointer. The second one, the adjustment to the object's
    // address, is copied but plays no part in finding the slot.
    struct Representation {
        uintptr_t ptr;
        ptrdiff_t adjustment;
    } representation;
    // An ABI whose member pointers have another size stops the build here, before the copy below
    // could read past the end of the pointer or leave part of the struct unset.
    static_assert(sizeof(MemberFunction) == sizeof(Representation));
    // Copying the bytes avoids reading the member pointer through an unrelated type, which the
    // language does not allow.
    std::memcpy(&representation, &function, sizeof representation);
    // Entries are pointer-sized, so a virtual operation leaves remainder 1, while a non-virtual
    // one holds a plain code address. It is EXPECT because ASSERT cannot be used in a function
    // that returns a value; the result after a failure has no meaning.
    EXPECT_EQ(representation.ptr % sizeof(void*), 1u) << "not a virtual operation";
    // With 8-byte pointers, slot 48 lies at byte 384, so ptr is 385 and (385 - 1) / 8 gives 48.
    return (representation.ptr - 1) / sizeof(void*);
}

}  // namespace

// Slots follow the order of declaration, so an operation inserted, removed or moved in
// IVOM_Picture shifts those after it, and a host built against the old order would call the wrong
// one. Each name must also stay without overloads, or taking its address here becomes ambiguous
// and does not compile.
TEST(InterfaceLayout, EveryOperationHasItsSlot) {
    // The first eleven setters and their getters keep the same order, so a getter sits 11 slots
    // after its setter: SetOutput at 10, GetOutput at 21.
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetSourceRegion), 0u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetColorSource), 1u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetBufferSource), 2u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetSource), 3u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetShape), 4u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetFace), 5u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetBorder), 6u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetShadow), 7u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetPosition), 8u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetPosType), 9u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetOutput), 10u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetSourceRegion), 11u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetColorSource), 12u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetBufferSource), 13u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetSource), 14u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetShape), 15u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFace), 16u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetBorder), 17u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetShadow), 18u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetPosition), 19u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetPosType), 20u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetOutput), 21u);
    // The source region and motion groups share one pattern of seven, from add to apply, so their
    // counterparts are 7 slots apart: 22 and 29, 28 and 35.
    EXPECT_EQ(SlotOf(&IVOM_Picture::AddSourceRegionKeyframe), 22u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RemoveSourceRegionKeyframe), 23u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ClearSourceRegionKeyframes), 24u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetSourceRegionKeyframeCount), 25u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFirstSourceRegionKeyframe), 26u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetNextSourceRegionKeyframe), 27u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ApplySourceRegionKeyframes), 28u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::AddMotionKeyframe), 29u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RemoveMotionKeyframe), 30u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ClearMotionKeyframes), 31u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetMotionKeyframeCount), 32u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFirstMotionKeyframe), 33u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetNextMotionKeyframe), 34u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ApplyMotionAtTime), 35u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::LoadXml), 36u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SaveXmlToBuffer), 37u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::LoadXmlFile), 38u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SaveXmlFile), 39u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ImportXmlNode), 40u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ExportXmlNode), 41u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::PrepareSource), 42u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ReleaseBuffers), 43u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RenderFrame), 44u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::CalcMotionTangents), 45u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetReferencePath), 46u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetDrawnRect), 47u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetRequiredSourceSize), 48u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetPixelColor), 49u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::PickKeyColor), 50u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::Reserved51), 51u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::Reserved52), 52u);
    // The reserved entries carry their slot number in their name and hold the place open. Without
    // 51 and 52, DetectBackgroundColor would slide from 53 to 51.
    EXPECT_EQ(SlotOf(&IVOM_Picture::DetectBackgroundColor), 53u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetDecodeOption), 54u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetDecodeOption), 55u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFullState), 56u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetMotionKeyframe), 57u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFitSourceSize), 58u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::InsertKeyframesAtTime), 59u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::MeasureChromaKeyTime), 60u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RenderInstanceFrame), 61u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetInstanceCount), 62u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetS3DDistanceType), 63u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetS3DDistance), 64u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetRenderParams), 65u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetMemoryUsage), 66u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetHueOfColor), 67u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetMaxPictureSize), 68u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetPictureFileSize), 69u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ClearEffectTracks), 70u);
    // Unlike the first records, reflection has its setter and getter side by side, as motion blur
    // does at 81 and 82.
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetReflection), 71u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetReflection), 72u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetAnimationFolder), 73u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::LoadAnimationFrames), 74u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ReleaseAnimationFrames), 75u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetAnimationImageCount), 76u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetAnimationImageName), 77u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetAnimationFrame), 78u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetAnimationPreload), 79u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetAnimationImageList), 80u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetMotionBlur), 81u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetMotionBlur), 82u);
    // The chroma key group repeats the keyframe pattern from add to next, but no apply operation
    // follows; slot 89 is a reserved one.
    EXPECT_EQ(SlotOf(&IVOM_Picture::AddChromaKeyKeyframe), 83u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RemoveChromaKeyKeyframe), 84u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::ClearChromaKeyKeyframes), 85u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetChromaKeyKeyframeCount), 86u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFirstChromaKeyKeyframe), 87u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetNextChromaKeyKeyframe), 88u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::Reserved89), 89u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::AddMotionKeyframes), 90u);
    // An Ex form takes a slot of its own and leaves the older one in place, as with ExportXmlNode
    // at 41 and this one at 91, so a host can go on calling either.
    EXPECT_EQ(SlotOf(&IVOM_Picture::ExportXmlNodeEx), 91u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::AddMotionKeyframesEx), 92u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetLoadMotionKeys), 93u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::RemoveMotionKeyframesInRange), 94u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::OffsetTrackKeyframes), 95u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetFirstMotionKeyframeEx), 96u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetNextMotionKeyframeEx), 97u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::GetTrackKeyframe), 98u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetTrackKeyframeEase), 99u);
    EXPECT_EQ(SlotOf(&IVOM_Picture::SetPosEaseSpan), 100u);
    // Slot 101 is the last, which makes 102 operations. InterfaceGuardTest walks the table with
    // that same count, so a new operation has to be added in both tests.
    EXPECT_EQ(SlotOf(&IVOM_Picture::ResetTrackEase), 101u);
}

// The address of a destructor cannot be taken, so its place is worked out from what comes after
// it. No Extended object is made, so the class may leave the operations unimplemented.
TEST(InterfaceLayout, DestructorFollowsTheLastOperation) {
    // The destructor's entries come after every operation: a class that only adds a virtual
    // function after IVOM_Picture's finds it past the destructor's pair of entries.
    struct Extended : IVOM_Picture {
        // The name must differ from every operation of the base; a match in name and parameters
        // would override that operation and reuse its slot.
        virtual void Added() {}
    };
    // The 102 operations fill slots 0 to 101, and the ABI gives a virtual destructor two entries,
    // one that destroys and one that also frees the memory, at 102 and 103. The next free slot is
    // therefore 104; one more operation in the base would make it 105.
    EXPECT_EQ(SlotOf(&Extended::Added), 104u);
}

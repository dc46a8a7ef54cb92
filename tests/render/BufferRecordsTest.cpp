// Buffer records own their blocks: they cannot be copied, they move without throwing (so a
// vector of render instances can grow), and releasing a render state resets every buffer
// record while leaving the state's own flags to its owner.
#include <gtest/gtest.h>

#include <type_traits>

#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"
#include "engine/instance/RenderInstance.h"

namespace {

template <typename... Records>
constexpr bool MoveOnly() {
    return ((!std::is_copy_constructible_v<Records> && !std::is_copy_assignable_v<Records> &&
             std::is_nothrow_move_constructible_v<Records>)&&...);
}

static_assert(MoveOnly<PaddedBuffer, MaskPlane, LayerBuffer, CompositeBuffer, HeapCompositeBuffer,
                       ScaledSourceBuffer, RenderState, ImageRecord, FrameBuffer,
                       SourceWorkingBuffer, MaskImageRecord, RenderInstance>());
// The motion-blur layer's heap block cannot be put where a virtual-memory block belongs.
static_assert(!std::is_assignable_v<CompositeBuffer&, HeapCompositeBuffer>);

TEST(RenderStateBuffers, ReleasingEmptiesEveryBufferAndKeepsTheFlags) {
    RenderState state = InitialRenderState();
    state.RevealMask.Base = platform::VirtualBlock::Allocate(64);
    state.ScaledSource.Base = platform::VirtualBlock::Allocate(64);
    state.ScaledSource.Width = 3;
    state.ScaledSource.Valid = 1;
    state.MaskBuffer.Base = platform::VirtualBlock::Allocate(64);
    state.FaceLayer.Base = platform::VirtualBlock::Allocate(64);
    state.FaceLayer.Rect = {1, 2, 3, 4};
    state.BorderLayer.Base = platform::VirtualBlock::Allocate(64);
    state.ShadowLayer.Base = platform::VirtualBlock::Allocate(64);
    state.CombinedLayer.Base = platform::VirtualBlock::Allocate(64);
    state.CombinedLayer.Capacity = 4096;
    state.MotionBlurLayer.Base = platform::HeapBlock::Allocate(64, 32);
    state.MaskBufferValid = 1;
    state.Dirty = FaceLayerBit;

    ReleaseRenderStateBuffers(&state);
    for (const PaddedBuffer* padded : {static_cast<const PaddedBuffer*>(&state.RevealMask),
                                       static_cast<const PaddedBuffer*>(&state.ScaledSource)})
        EXPECT_FALSE(padded->Base);
    EXPECT_EQ(state.ScaledSource.Width, 0);
    EXPECT_EQ(state.ScaledSource.Valid, 0u);
    EXPECT_FALSE(state.MaskBuffer.Base);
    for (const LayerBuffer* layer : {&state.FaceLayer, &state.BorderLayer, &state.ShadowLayer}) {
        EXPECT_FALSE(layer->Base);
        EXPECT_EQ(layer->Rect.right, 0);
    }
    EXPECT_FALSE(state.CombinedLayer.Base);
    EXPECT_EQ(state.CombinedLayer.Capacity, 0);
    EXPECT_FALSE(state.MotionBlurLayer.Base);
    EXPECT_EQ(state.MaskBufferValid, 1u);
    EXPECT_EQ(state.Dirty, FaceLayerBit);
}

}  // namespace

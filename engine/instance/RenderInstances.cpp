// Render instances: their count and their starting records.
#include <utility>

#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "keyframes/KeyDefaults.h"

namespace {

// An instance starts with the full-frame placement a new key map records hold.
RenderInstance NewInstance() {
    RenderInstance r{};
    r.View.Source = DefaultSource();
    r.View.Position1 = KeyTypeTraits<MetaPosition1>::Default();
    r.View.Position2 = KeyTypeTraits<MetaPosition2>::Default();
    r.View.Position = KeyTypeTraits<MetaPosition>::Default();
    return r;
}

}  // namespace

HRESULT CPicture::SetInstanceCount(int32_t count) {
    if (count > kMaxRenderInstances) return E_INVALIDARG;
    // Each instance's buffers are released with it.
    Instances.clear();
    if (count < 1) return S_OK;
    Instances.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        RenderInstance instance = NewInstance();
        // The decoded picture is not shared: the engine's block moves at its next decode.
        instance.View.BufferSource = MainView.BufferSource;
        instance.View.Source = MainView.Source;
        instance.View.Position = MainView.Position;
        instance.View.Placement = MainView.Placement;
        instance.View.Region = MainView.Region;
        Instances.push_back(std::move(instance));
    }
    return S_OK;
}

// Which keyer keys the face layer. Pictures saved by older versions keep the keyer they
// were made with as long as their key settings are the ones they were loaded with; any
// change moves the picture to the current keyer, and the record then says so, so a saved
// state reloads with it too.
#include <cmath>
#include <cstring>

#include "engine/CPicture.h"

namespace {

constexpr float kCurrentKeyerVersion = 8.0f;
constexpr float kFirstStatisticsKeyerVersion = 6.0f;
constexpr int32_t kLoadedSaturationRange = 20;
constexpr float kLoadedEdgeSharpness = 1.5f;
constexpr uint32_t kStatisticsKeyer = 1;
constexpr uint32_t kCurrentKeyer = 2;
constexpr float kLegacyRefineStrength = 1.0f;

// What the module's keyer takes: the algorithm, then the key statistics as they stand.
struct KeyRecord {
    uint32_t Algorithm;
    KeyStatistics Stats;
};
static_assert(sizeof(KeyRecord) == 40);

}  // namespace

HRESULT CPicture::ApplyFaceChromaKey(BYTE* area, int32_t width, int32_t height, int32_t pitch) {
    MetaShape& key = ChromaKeyAndMask;
    uint32_t algorithm = 0;
    if (key.ChromaKey_Version >= kCurrentKeyerVersion) {
        algorithm = kCurrentKeyer;
    } else if (key.ColorKey != KeyColorAtLoad || key.ColorKeyRangeS != kLoadedSaturationRange ||
               !(key.ColorKeyEdgeSharpness == kLoadedEdgeSharpness)) {
        algorithm = kCurrentKeyer;
        KeyColorAtLoad = key.ColorKey;
        key.ChromaKey_Version = kCurrentKeyerVersion;
    } else if (key.ChromaKey_Version >= kFirstStatisticsKeyerVersion) {
        algorithm = kStatisticsKeyer;
    }
    if (algorithm == 0) {
        const HRESULT hr =
            ApplyLegacyChromaKey(area, width, height, pitch, key.ColorKey, key.ColorKeyRange);
        Velmora->RefineKeyedAlpha(area, width, height, pitch, kLegacyRefineStrength);
        return hr;
    }
    KeyerAlgorithm = algorithm;
    VelmoraImage image{};
    image.Pixels = area;
    image.Width = width;
    image.Height = height;
    image.Pitch = pitch;
    image.BytesPerPixel = 4;
    const KeyRecord record{algorithm, KeyStats};
    return Velmora->ApplyChromaKey(&image, reinterpret_cast<const VelmoraChromaKey*>(&record),
                                   Output.YUVFormat == 1 ? kVelmoraAyuv : kVelmoraBgra);
}

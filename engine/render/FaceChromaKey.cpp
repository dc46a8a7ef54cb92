// Which keyer keys the face layer. Pictures saved by older versions keep the keyer they
// were made with as long as their key settings are the ones they were loaded with; any
// change moves the picture to the current keyer, and the record then says so, so a saved
// state reloads with it too.
#include <cstddef>

#include "engine/CPicture.h"

namespace {

constexpr float kCurrentKeyerVersion = 8.0f;
constexpr float kFirstStatisticsKeyerVersion = 6.0f;
constexpr int32_t kLoadedSaturationRange = 20;
constexpr float kLoadedEdgeSharpness = 1.5f;
constexpr uint32_t kStatisticsKeyer = kVelmoraKeyHueSaturation;
constexpr uint32_t kCurrentKeyer = kVelmoraKeyChromaPlane;
constexpr float kLegacyRefineStrength = 1.0f;

// The module's key record is the algorithm and then the statistics from KeyHue on, in
// their order; it is filled field by field, and these say the layouts still agree.
static_assert(sizeof(VelmoraChromaKey) == 4 + sizeof(KeyStatistics) - sizeof(COLORREF));
static_assert(offsetof(VelmoraChromaKey, KeyHue) == 4 &&
              offsetof(VelmoraChromaKey, KeySaturation) == 8 &&
              offsetof(VelmoraChromaKey, KeyLuma) == 12 &&
              offsetof(VelmoraChromaKey, KeyClass) == 16 &&
              offsetof(VelmoraChromaKey, RangeHRadians) == 20 &&
              offsetof(VelmoraChromaKey, RangeS) == 24 && offsetof(VelmoraChromaKey, Range) == 28 &&
              offsetof(VelmoraChromaKey, EdgeSharpness) == 32);

VelmoraChromaKey KeyRecord(uint32_t algorithm, const KeyStatistics& stats) {
    VelmoraChromaKey record{};
    record.Algorithm = algorithm;
    record.KeyHue = stats.KeyHue;
    record.KeySaturation = stats.KeySaturation;
    record.KeyLuma = stats.KeyLuma;
    record.KeyClass = stats.KeyClass;
    record.RangeHRadians = stats.RangeHRadians;
    record.RangeS = stats.RangeS;
    record.Range = stats.Range;
    record.EdgeSharpness = stats.EdgeSharpness;
    return record;
}

}  // namespace

HRESULT CPicture::ApplyFaceChromaKey(const KeyStatistics& stats, BYTE* area, int32_t width,
                                     int32_t height, int32_t pitch) {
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
    const VelmoraChromaKey record = KeyRecord(algorithm, stats);
    return Velmora->ApplyChromaKey(&image, &record,
                                   Output.YUVFormat == 1 ? kVelmoraAyuv : kVelmoraBgra);
}

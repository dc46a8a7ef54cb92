// Finds the colour that covers most of a host's image, for the chroma key: each pixel is
// white, black, or of the hue family (centred on 20, 200 or 100 degrees) its hue lies
// nearest to; the class with the most pixels wins, and a family's colour is the mean of the
// pixels within half a degree of the family's mean hue, with a key tolerance from how
// widely those hues spread.
//
// Hosts calibrate their tolerances against the figures this has always given, so they
// stay: every class starts counted once (a family as if one pixel of its centre hue had
// been seen), a tie goes to the class named last, and the share is a quarter of the class's
// percentage of the image. Hues are measured round the circle, as the keyer measures them:
// a hue of 350 lies 30 degrees from the family of 20. Sums are kept in 64 bits and double
// precision, so that the mean hue of a large uniform image does not drift out of its own
// half-degree window. The colour is always reported as R, G, B, as the keyer takes its key
// colour, so the pixels of an AYUV image are converted before they are summed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/CPicture.h"
#include "engine/query/HostImage.h"
#include "engine/query/HsiHue.h"

namespace {

// A chosen white or black is keyed tightly.
constexpr int32_t kPlainTolerance = 2;
// Tolerance when the family's hues are too spread for any to lie in the window.
constexpr int32_t kSpreadTolerance = 100;
constexpr double kHueWindow = 0.5;
constexpr float kFamilyCentres[3] = {20.0f, 200.0f, 100.0f};
enum ClassIndex { kWhite = 3, kBlack = 4, kClasses = 5 };

int32_t ClampByte(int32_t v) { return std::clamp(v, 0, 255); }

Rgb ColourAt(const BYTE* pixel, bool ayuv) {
    if (!ayuv) return ColourOfBgra(pixel);
    const int32_t y = pixel[2], u = pixel[1] - 128, v = pixel[0] - 128;
    return {ClampByte(y + 1436 * v / 1024), ClampByte(y - (352 * u + 731 * v) / 1024),
            ClampByte(y + 1814 * u / 1024)};
}

// Degrees, 0..360, red 0, green 120, blue 240.
float HueDegrees(Rgb c) {
    const float h = HsiHueArc(c.r, c.g, c.b) * 360.0f / 6.2831855f;
    return c.b > c.g ? 360.0f - h : h;
}

// The hue taken within half a turn of a family's centre.
float HueNear(float hue, float centre) {
    if (hue - centre >= 180.0f) return hue - 360.0f;
    if (hue - centre < -180.0f) return hue + 360.0f;
    return hue;
}

// White and black pixels have no hue; their entry of the hue table is this.
constexpr float kNoHue = -1000.0f;

struct ClassTally {
    int64_t count = 1;
    double hueSum = 0.0;
    uint64_t sum[3] = {};  // R, G, B of the pixels counted (not the starting one)
};

struct Background {
    COLORREF colour;
    double percent;
    int32_t tolerance;
};

template <typename PixelVisit>
void ForEachPixel(const BYTE* bits, int32_t width, int32_t height, size_t pitch, PixelVisit visit) {
    size_t index = 0;
    for (int32_t y = 0; y < height; ++y) {
        const BYTE* pixel = bits + static_cast<size_t>(y) * pitch;
        for (int32_t x = 0; x < width; ++x, pixel += 4) visit(pixel, index++);
    }
}

void AddColour(uint64_t sum[3], Rgb c) {
    sum[0] += static_cast<uint64_t>(c.r);
    sum[1] += static_cast<uint64_t>(c.g);
    sum[2] += static_cast<uint64_t>(c.b);
}

COLORREF MeanColour(const uint64_t sum[3], uint64_t n) {
    return PackColour(static_cast<uint32_t>(sum[0] / n), static_cast<uint32_t>(sum[1] / n),
                      static_cast<uint32_t>(sum[2] / n));
}

Background DetectBackground(const BYTE* bits, int32_t width, int32_t height, size_t pitch,
                            bool ayuv) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto hues = std::make_unique_for_overwrite<float[]>(pixels);
    ClassTally tally[kClasses];
    for (int32_t f = 0; f < 3; ++f) tally[f].hueSum = kFamilyCentres[f];

    ForEachPixel(bits, width, height, pitch, [&](const BYTE* pixel, size_t index) {
        const Rgb c = ColourAt(pixel, ayuv);
        const float mean = static_cast<float>(c.r + c.g + c.b) / 3.0f;
        hues[index] = kNoHue;
        if (mean > kWhiteAbove) {
            ++tally[kWhite].count;
            return;
        }
        if (mean < kBlackBelow) {
            ++tally[kBlack].count;
            return;
        }
        const float hue = HueDegrees(c);
        hues[index] = hue;
        float distance[3];
        for (int32_t f = 0; f < 3; ++f)
            distance[f] = std::fabs(HueNear(hue, kFamilyCentres[f]) - kFamilyCentres[f]);
        const float nearest = *std::min_element(distance, distance + 3);
        // A hue halfway between two centres counts in both.
        for (int32_t f = 0; f < 3; ++f) {
            if (distance[f] != nearest) continue;
            ++tally[f].count;
            tally[f].hueSum += HueNear(hue, kFamilyCentres[f]);
            AddColour(tally[f].sum, c);
        }
    });

    int32_t chosen = 0;
    for (int32_t k = 1; k < kClasses; ++k)
        if (tally[k].count >= tally[chosen].count) chosen = k;
    const float share = 100.0f * static_cast<float>(tally[chosen].count) /
                        (4.0f * static_cast<float>(static_cast<int64_t>(pixels)));
    Background result{0, static_cast<double>(share), kPlainTolerance};
    if (chosen == kWhite) result.colour = 0xFFFFFF;
    if (chosen >= kWhite) return result;

    const float centre = kFamilyCentres[chosen];
    const double meanHue = tally[chosen].hueSum / static_cast<double>(tally[chosen].count);
    uint64_t windowSum[3] = {};
    uint64_t inWindow = 0;
    double squares = 0.0;
    ForEachPixel(bits, width, height, pitch, [&](const BYTE* pixel, size_t index) {
        if (hues[index] == kNoHue) return;
        const double offset = static_cast<double>(HueNear(hues[index], centre)) - meanHue;
        if (std::fabs(offset) > kHueWindow) return;
        AddColour(windowSum, ColourAt(pixel, ayuv));
        ++inWindow;
        squares += offset * offset;
    });
    if (inWindow == 0) {
        // The chosen class is the largest and every pixel counts somewhere, so it holds at
        // least one pixel besides its starting count.
        result.colour =
            MeanColour(tally[chosen].sum, static_cast<uint64_t>(tally[chosen].count - 1));
        result.tolerance = kSpreadTolerance;
        return result;
    }
    result.colour = MeanColour(windowSum, inWindow);
    // 200 standard deviations of hues at most half a degree off: 0 to 100.
    result.tolerance =
        static_cast<int32_t>(200.0 * std::sqrt(squares / static_cast<double>(inWindow)));
    return result;
}

}  // namespace

HRESULT CPicture::DetectBackgroundColor(const BYTE* bits, int32_t width, int32_t height,
                                        int32_t pitch, COLORREF* color, double* percent,
                                        int32_t* tolerance) {
    if (!color || !percent || !tolerance) return E_POINTER;
    if (!IsReadableHostImage(bits, width, height, pitch)) return E_INVALIDARG;
    const Background found =
        DetectBackground(bits, width, height, static_cast<size_t>(pitch), Output.YUVFormat == 1);
    *color = found.colour;
    *percent = found.percent;
    *tolerance = found.tolerance;
    return S_OK;
}

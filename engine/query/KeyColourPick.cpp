// Picks a key colour from a host's B, G, R, A image: the pixel the host points at sorts
// itself into one of the legacy keyer's classes (black, white, grey with a brightness band,
// or a colour with its hue), the 8-connected region of pixels of that class is grown from
// it, and the region's mean colour is the key. The grown region, all but the start pixel,
// turns transparent in the host's image so that the host can show what the key will take.
//
// The visited flags and the queue are allocated whole before the first alpha byte is
// cleared: a shortage then leaves the image as it was. Each pixel enters the queue at most
// once, so the queue needs one entry a pixel and the walk is linear in the image.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/CPicture.h"
#include "engine/query/HostImage.h"
#include "engine/query/HsiHue.h"

namespace {

// How far apart a grey's channels may lie.
constexpr int32_t kGreyChannelSpread = 30;
// How far a pixel of a colour key may lie from the start pixel: 24 degrees of hue, and
// this much mean brightness.
constexpr float kHueWindow = 0.41888f;
constexpr int32_t kBrightnessWindow = 50;
// The hue's full turn as the picker has always measured it (not quite 2 pi); distances wrap
// round at it, so that reds on both sides of hue 0 are one colour.
constexpr float kHueTurn = 6.2832f;

int32_t Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

bool IsBlack(Rgb c) { return c.r < kBlackBelow && c.g < kBlackBelow && c.b < kBlackBelow; }
bool IsWhite(Rgb c) { return c.r > kWhiteAbove && c.g > kWhiteAbove && c.b > kWhiteAbove; }
bool IsGreyish(Rgb c) {
    return std::abs(c.r - c.g) < kGreyChannelSpread && std::abs(c.r - c.b) < kGreyChannelSpread &&
           std::abs(c.g - c.b) < kGreyChannelSpread;
}

// 0..kHueTurn, red at 0.
float HueOf(Rgb c) {
    const float arc = HsiHueArc(c.r, c.g, c.b);
    return c.g < c.b ? kHueTurn - arc : arc;
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return d > kHueTurn / 2 ? kHueTurn - d : d;
}

// Which pixels belong to the class of the start pixel.
class KeyClassRule {
public:
    explicit KeyClassRule(Rgb start) : brightness_(Brightness(start)) {
        if (IsBlack(start)) {
            kind_ = Kind::Black;
        } else if (IsWhite(start)) {
            kind_ = Kind::White;
        } else if (IsGreyish(start)) {
            kind_ = Kind::Grey;
            // Light greys reach down to mid grey; darker ones reach to near white, so that a
            // shaded grey backdrop is taken whole.
            if (brightness_ > 170) {
                low_ = 100;
                high_ = brightness_ + 50;
            } else {
                low_ = std::min(brightness_, 90) - 30;
                high_ = brightness_ < 160 ? 245 : brightness_ + 50;
            }
        } else {
            kind_ = Kind::Colour;
            hue_ = HueOf(start);
        }
    }

    bool Accepts(Rgb c) const {
        switch (kind_) {
            case Kind::Black:
                return IsBlack(c);
            case Kind::White:
                return IsWhite(c);
            case Kind::Grey: {
                const int32_t m = Brightness(c);
                return IsGreyish(c) && low_ < m && m < high_;
            }
            case Kind::Colour:
                return HueDistance(HueOf(c), hue_) < kHueWindow &&
                       std::abs(Brightness(c) - brightness_) < kBrightnessWindow;
        }
        return false;
    }

private:
    enum class Kind { Black, White, Grey, Colour };
    Kind kind_ = Kind::Colour;
    int32_t brightness_;
    int32_t low_ = 0, high_ = 0;
    float hue_ = 0.0f;
};

// The neighbours in the order they are queued.
constexpr int32_t kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                       {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// The region's visited flags and its queue of pixel indices in the order found.
class RegionWalk {
public:
    RegionWalk(int32_t width, int32_t height)
        : width_(width),
          height_(height),
          visited_(static_cast<size_t>(width) * static_cast<size_t>(height)),
          queue_(std::make_unique_for_overwrite<uint32_t[]>(visited_.size())) {}

    void Start(int32_t x, int32_t y) {
        const uint32_t index = IndexOf(x, y);
        visited_[index] = 1;
        queue_[0] = index;
        queued_ = 1;
        Expand(x, y);
    }
    // The queued pixels after the start, in the order found; Expand may add to them while
    // they are walked.
    bool Next(int32_t* x, int32_t* y) {
        if (walked_ >= queued_) return false;
        const uint32_t index = queue_[walked_++];
        *x = static_cast<int32_t>(index % static_cast<uint32_t>(width_));
        *y = static_cast<int32_t>(index / static_cast<uint32_t>(width_));
        return true;
    }
    // Queues the neighbours of (x, y) not seen yet.
    void Expand(int32_t x, int32_t y) {
        for (const auto& [dx, dy] : kNeighbours) {
            if (!IsInsideImage(x + dx, y + dy, width_, height_)) continue;
            const uint32_t neighbour = IndexOf(x + dx, y + dy);
            if (visited_[neighbour]) continue;
            visited_[neighbour] = 1;
            queue_[queued_++] = neighbour;
        }
    }

private:
    // Below 2^28 within the picture bound.
    uint32_t IndexOf(int32_t x, int32_t y) const {
        return static_cast<uint32_t>(y) * static_cast<uint32_t>(width_) + static_cast<uint32_t>(x);
    }

    int32_t width_, height_;
    std::vector<uint8_t> visited_;
    std::unique_ptr<uint32_t[]> queue_;
    size_t queued_ = 0;
    size_t walked_ = 1;
};

}  // namespace

HRESULT CPicture::PickKeyColor(BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                               COLORREF* color, int32_t x, int32_t y) {
    if (!color || !IsReadableHostImage(bits, width, height, pitch) ||
        !IsInsideImage(x, y, width, height))
        return E_INVALIDARG;
    const size_t rowBytes = static_cast<size_t>(pitch);
    RegionWalk walk(width, height);

    const Rgb start = ColourOfBgra(bits + PixelOffset(x, y, rowBytes));
    const KeyClassRule rule(start);
    // The start pixel counts in the mean but keeps its alpha.
    uint64_t sumR = start.r, sumG = start.g, sumB = start.b, taken = 1;
    walk.Start(x, y);
    int32_t px = 0, py = 0;
    while (walk.Next(&px, &py)) {
        BYTE* pixel = bits + PixelOffset(px, py, rowBytes);
        const Rgb c = ColourOfBgra(pixel);
        // A pixel of another class stays visited, so the region grows only through its own.
        if (!rule.Accepts(c)) continue;
        sumR += c.r;
        sumG += c.g;
        sumB += c.b;
        ++taken;
        pixel[3] = 0;
        walk.Expand(px, py);
    }
    *color = PackColour(static_cast<uint32_t>(sumR / taken), static_cast<uint32_t>(sumG / taken),
                        static_cast<uint32_t>(sumB / taken));
    return S_OK;
}

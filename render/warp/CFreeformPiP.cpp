#include "render/warp/CFreeformPiP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "render/layers/MaskRule.h"

namespace {

constexpr int32_t kNoPosition = std::numeric_limits<int32_t>::min();
// A destination corner is held within this many pixels of the origin, far beyond any
// frame, so that every scan product stays within 64 bits and every edge coordinate
// converts to an integer exactly.
constexpr int64_t kCornerBound = int64_t{1} << 30;
// 16.16 holds source positions below this.
constexpr float kPositionBound = 32768.0f;

// The sample quad of a new object: a 320 x 240 picture onto a leaning quad.
constexpr float kDefaultSource[8] = {0, 0, 320, 0, 320, 240, 0, 240};
constexpr int32_t kDefaultDestination[8] = {40, 20, 300, 70, 220, 180, 100, 150};

float Fraction(float z) { return z - std::floor(z); }

// A coverage from its float form, truncated as the edge rule asks and held to a byte.
int32_t CoverageOf(float value) {
    const float held = std::min(std::max(value, 0.0f), 255.0f);
    return static_cast<int32_t>(held);
}

// The root of a u t^2 + b t + c = 0 that the quad's parameter takes; the linear root where
// the quad has no curvature along this parameter.
double QuadRoot(float a, double b, float c) {
    if (a == 0.0f) return -double(c) / b;
    return (-b - std::sqrt(b * b - 4.0 * double(a) * double(c))) / (2.0 * double(a));
}

// Negative becomes 0 and 1 or more 0.999, so that a position stays inside the source;
// NaN stays NaN.
double ClampParameter(double t) {
    if (t < 0) return 0;
    if (t >= 1) return 0.999;
    return t;
}

int32_t FixedOf(float position) {
    const float scaled = position * 65536.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return kNoPosition;
    return static_cast<int32_t>(scaled);
}

// A mask coordinate, as 16.16 truncated then shifted, so a position just left of 0 still
// lands on 0 as the fixed-point form gives it; far out of range counts as outside.
int64_t MaskCoordinate(float value) {
    const float scaled = value * 65536.0f;
    if (!(scaled > -9.0e15f && scaled < 9.0e15f)) return -1;
    return static_cast<int64_t>(scaled) >> 16;
}

// The source as the drawing reads it, copied out of the object so that the byte stores of
// a run cannot make the compiler reload it for every pixel.
struct SourceView {
    const BYTE* bits;
    int32_t width, height, pitch;
};

// Bilinear in 16.16: each byte p0 + ((p1 - p0) w >> 16), written as the sum of two
// non-negative products so that the floor of the shift needs no sign. All four bytes of d
// are replaced; false, d untouched, where the position has no right or lower neighbour.
inline bool SampleSource(const SourceView& src, int32_t u, int32_t v, BYTE* d) {
    const int32_t ix = u >> 16, iy = v >> 16;
    if (ix < 0 || iy < 0 || ix + 1 >= src.width || iy + 1 >= src.height) return false;
    const uint32_t wx = uint32_t(u) & 0xFFFF, wy = uint32_t(v) & 0xFFFF;
    const BYTE* p0 = src.bits + ptrdiff_t(iy) * src.pitch + ptrdiff_t(ix) * 4;
    const BYTE* p1 = p0 + src.pitch;
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t top = (p0[i] * (65536 - wx) + p0[i + 4] * wx) >> 16;
        const uint32_t bottom = (p1[i] * (65536 - wx) + p1[i + 4] * wx) >> 16;
        out |= ((top * (65536 - wy) + bottom * wy) >> 16) << (8 * i);
    }
    std::memcpy(d, &out, 4);
    return true;
}

}  // namespace

CFreeformPiP::CFreeformPiP() {
    std::memcpy(lastDst_, kDefaultDestination, sizeof lastDst_);
    std::memcpy(lastSrc_, kDefaultSource, sizeof lastSrc_);
    for (int i = 0; i < 4; ++i) {
        dst_[i] = {float(kDefaultDestination[2 * i]), float(kDefaultDestination[2 * i + 1])};
        src_[i] = {kDefaultSource[2 * i], kDefaultSource[2 * i + 1]};
    }
    ComputeCoefficients();
}

int32_t CFreeformPiP::SetPoints(const float* src, const int32_t* dst, int32_t count) {
    if (count > 4 || !src || !dst) return 0;
    bool changed = false;
    for (int32_t i = 0; i < 2 * count; ++i)
        // A NaN never equals itself, so it always counts as a change.
        if (dst[i] != lastDst_[i] || !(src[i] == lastSrc_[i])) changed = true;
    if (!changed) return 1;
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(lastDst_ + 2 * i, dst + 2 * i, 2 * sizeof(int32_t));
        std::memcpy(lastSrc_ + 2 * i, src + 2 * i, 2 * sizeof(float));
        dst_[i] = {float(dst[2 * i]), float(dst[2 * i + 1])};
        src_[i] = {src[2 * i], src[2 * i + 1]};
    }
    mapDirty_ = true;
    ComputeCoefficients();
    return 1;
}

void CFreeformPiP::ComputeCoefficients() {
    const Point p0 = dst_[0], p1 = dst_[1], p2 = dst_[2], p3 = dst_[3];
    e_ = {p1.x - p0.x, p1.y - p0.y};
    f_ = {p3.x - p0.x, p3.y - p0.y};
    g_ = {((p2.x - p3.x) - p1.x) + p0.x, ((p2.y - p3.y) - p1.y) + p0.y};
    au_ = g_.x * e_.y - g_.y * e_.x;
    e1_ = {p2.x - p1.x, p2.y - p1.y};
    f1_ = {p0.x - p1.x, p0.y - p1.y};
    g1_ = {p1.x + ((p3.x - p0.x) - p2.x), p1.y + ((p3.y - p0.y) - p2.y)};
    av_ = g1_.x * e1_.y - g1_.y * e1_.x;
}

void CFreeformPiP::MapPoint(const float in[2], float out[2]) const {
    const float qx = in[0] - dst_[0].x, qy = in[1] - dst_[0].y;
    const float bu1 = g_.y * qx - g_.x * qy;
    const float bu2 = e_.y * f_.x - e_.x * f_.y;
    const float cu = qx * f_.y - qy * f_.x;
    const double u = ClampParameter(QuadRoot(au_, double(bu1) + double(bu2), cu));

    const float rx = in[0] - dst_[1].x, ry = in[1] - dst_[1].y;
    const float bv1 = g1_.y * rx - g1_.x * ry;
    const float bv2 = e1_.y * f1_.x - e1_.x * f1_.y;
    const float cv = rx * f1_.y - ry * f1_.x;
    const double v = ClampParameter(QuadRoot(av_, double(bv1) + double(bv2), cv));

    float sx = static_cast<float>(src_[0].x + u * double(src_[2].x - src_[0].x));
    float sy = static_cast<float>(src_[0].y + v * double(src_[2].y - src_[0].y));
    // Written as comparisons so that a NaN stays NaN.
    const float limitX = src_[2].x - 2.0f, limitY = src_[2].y - 2.0f;
    if (sx > limitX) sx = limitX;
    if (sy > limitY) sy = limitY;
    out[0] = sx;
    out[1] = sy;
}

int64_t CFreeformPiP::IntegerCoordinate(float value) {
    const float shifted = value + 0.5f;
    if (!(shifted > -float(kCornerBound))) return -kCornerBound;
    if (!(shifted < float(kCornerBound))) return kCornerBound;
    return static_cast<int64_t>(shifted);
}

int32_t CFreeformPiP::Render(const BYTE* src, int32_t srcWidth, int32_t srcHeight, int32_t srcPitch,
                             BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch) {
    useMask_ = false;
    return RenderInto(src, srcWidth, srcHeight, srcPitch, dst, dstWidth, dstHeight, dstPitch);
}

int32_t CFreeformPiP::RenderWithMask(const BYTE* src, int32_t srcWidth, int32_t srcHeight,
                                     int32_t srcPitch, BYTE* dst, int32_t dstWidth,
                                     int32_t dstHeight, int32_t dstPitch, const BYTE* mask,
                                     int32_t maskWidth, int32_t maskHeight, int32_t maskPitch) {
    mask_ = {mask, maskWidth, maskHeight, maskPitch};
    useMask_ = true;
    const int32_t result =
        RenderInto(src, srcWidth, srcHeight, srcPitch, dst, dstWidth, dstHeight, dstPitch);
    useMask_ = false;
    return result;
}

int32_t CFreeformPiP::RenderInto(const BYTE* src, int32_t srcWidth, int32_t srcHeight,
                                 int32_t srcPitch, BYTE* dst, int32_t dstWidth, int32_t dstHeight,
                                 int32_t dstPitch) {
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return kNotDrawn;
    if (!(src_[2].x - 2.0f < kPositionBound) || !(src_[2].y - 2.0f < kPositionBound))
        return kNotDrawn;
    srcBits_ = src;
    srcWidth_ = srcWidth;
    srcHeight_ = srcHeight;
    srcPitch_ = srcPitch;
    dstBits_ = dst;
    dstWidth_ = dstWidth;
    dstHeight_ = dstHeight;
    dstPitch_ = dstPitch;
    for (int i = 0; i < 4; ++i)
        corner_[i] = {IntegerCoordinate(dst_[i].x), IntegerCoordinate(dst_[i].y)};
    if (!EnsureMap()) return kNoMemory;
    if (mapDirty_) {
        RunPass(true);
        mapDirty_ = false;
        ++mapBuilds_;
    }
    RunPass(false);
    return kDrawn;
}

bool CFreeformPiP::EnsureMap() {
    if (dstWidth_ == mapWidth_ && dstHeight_ == mapHeight_ && !map_.empty()) return true;
    map_.clear();
    map_.shrink_to_fit();
    mapWidth_ = mapHeight_ = 0;
    const size_t entries = size_t(dstWidth_) * size_t(dstHeight_);
    if (entries > map_.max_size()) return false;
    try {
        map_.assign(entries, MapEntry{0, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    mapWidth_ = dstWidth_;
    mapHeight_ = dstHeight_;
    mapDirty_ = true;
    return true;
}

// The two triangles, then the edges over their border pixels, in the same order in both
// passes: the edges come last so that their anti-aliased pixels replace the fill.
void CFreeformPiP::RunPass(bool mapping) {
    mapping_ = mapping;
    const WarpPoint* r = corner_;
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        ScanTriangle(r[tri[0]], r[tri[1]], r[tri[2]], dstWidth_, dstHeight_,
                     [this, mapping](int32_t y, int32_t from, int32_t to) {
                         if (mapping)
                             MapSpan(y, from, to);
                         else
                             DrawSpan(y, from, to);
                     });
    }
    const auto edge = [this, r](int from, int to) {
        DrawEdge(float(r[from].x), float(r[from].y), float(r[to].x), float(r[to].y));
    };
    edge(0, 3);
    edge(3, 2);
    edge(2, 1);
    edge(1, 0);
}

CFreeformPiP::MapEntry CFreeformPiP::MapEntryOf(int32_t x, int32_t y) const {
    const float in[2] = {float(x), float(y)};
    float out[2];
    MapPoint(in, out);
    return {FixedOf(out[0]), FixedOf(out[1])};
}

void CFreeformPiP::MapSpan(int32_t y, int32_t from, int32_t to) {
    MapEntry* row = map_.data() + size_t(y) * size_t(dstWidth_);
    for (int32_t x = from; x <= to; ++x) row[x] = MapEntryOf(x, y);
}

bool CFreeformPiP::Sample(const MapEntry& entry, BYTE* d) const {
    return SampleSource({srcBits_, srcWidth_, srcHeight_, srcPitch_}, entry.x, entry.y, d);
}

// The mask spans the source rectangle: its byte under the pixel's source position, 0 off
// the mask.
BYTE CFreeformPiP::MaskAt(const MapEntry& entry) const {
    if (!mask_.bits) return 0;
    const float u = float(entry.x) * (1.0f / 65536.0f);
    const float v = float(entry.y) * (1.0f / 65536.0f);
    const int64_t mx =
        MaskCoordinate((u - src_[0].x) * float(mask_.width) / (src_[1].x - src_[0].x));
    const int64_t my =
        MaskCoordinate((v - src_[0].y) * float(mask_.height) / (src_[3].y - src_[0].y));
    if (mx < 0 || my < 0 || mx >= mask_.width || my >= mask_.height) return 0;
    return mask_.bits[my * mask_.pitch + mx];
}

void CFreeformPiP::DrawSpan(int32_t y, int32_t from, int32_t to) const {
    const MapEntry* row = map_.data() + size_t(y) * size_t(dstWidth_);
    BYTE* d = dstBits_ + ptrdiff_t(y) * dstPitch_;
    const SourceView src{srcBits_, srcWidth_, srcHeight_, srcPitch_};
    if (!useMask_) {
        for (int32_t x = from; x <= to; ++x)
            SampleSource(src, row[x].x, row[x].y, d + ptrdiff_t(x) * 4);
        return;
    }
    for (int32_t x = from; x <= to; ++x) {
        BYTE* pixel = d + ptrdiff_t(x) * 4;
        SampleSource(src, row[x].x, row[x].y, pixel);
        pixel[3] = MaskedAlpha(pixel[3], MaskAt(row[x]));
    }
}

void CFreeformPiP::EdgePixel(int64_t x, int64_t y, int32_t coverage) {
    if (x < 0 || y < 0 || x >= dstWidth_ || y >= dstHeight_) return;
    const size_t at = size_t(y) * size_t(dstWidth_) + size_t(x);
    if (mapping_) {
        map_[at] = MapEntryOf(int32_t(x), int32_t(y));
        return;
    }
    BYTE* pixel = dstBits_ + ptrdiff_t(y) * dstPitch_ + ptrdiff_t(x) * 4;
    Sample(map_[at], pixel);
    pixel[3] = static_cast<BYTE>(((coverage + 1) * pixel[3]) >> 8);
    if (useMask_) pixel[3] = MaskedAlpha(pixel[3], MaskAt(map_[at]));
}

// A Wu line handing each crossed column (or row) a pair of pixels: the one on the left of
// the direction of travel, inside a quad whose edges run R0, R3, R2, R1, gets full
// coverage, the other the partial one. Both ends first, then the pixels between.
void CFreeformPiP::DrawEdge(float x0, float y0, float x1, float y1) {
    if (x0 == x1 && y0 == y1) return;
    const bool xMajor = std::fabs(x1 - x0) > std::fabs(y1 - y0);
    // Walked along its major axis a, the minor axis b.
    float a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    float a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const bool backward = a0 > a1;
    if (backward) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const float g = (b1 - b0) / (a1 - a0);
    // Which pixel of a pair is the full one: for an x-major line the second (below) when
    // it runs backward; for a y-major line the second (right) when it runs forward.
    const bool secondFull = xMajor == backward;
    // The pair of pixels across the line at a, the partial one covering gap of the pixel.
    const auto pair = [&](int64_t a, float b, float gap) {
        const auto minor = static_cast<int64_t>(b);
        const float f = Fraction(b);
        const int32_t partialFirst = CoverageOf(gap * 255.0f * (1.0f - f));
        const int32_t partialSecond = CoverageOf(gap * 255.0f * f);
        const int32_t one = secondFull ? partialFirst : 255;
        const int32_t two = secondFull ? 255 : partialSecond;
        if (xMajor) {
            EdgePixel(a, minor, one);
            EdgePixel(a, minor + 1, two);
        } else {
            EdgePixel(minor, a, one);
            EdgePixel(minor + 1, a, two);
        }
    };
    const float ae = std::floor(a0 + 0.5f);
    const float be = b0 + g * (ae - a0);
    pair(static_cast<int64_t>(ae), be, 0.5f + ae - a0);
    const float ae2 = std::floor(a1 + 0.5f);
    const float be2 = b1 + g * (ae2 - a1);
    pair(static_cast<int64_t>(ae2), be2, 1.5f - a1 + std::floor(a1 - 0.5f));

    // Between the ends, only what falls inside the destination along the major axis.
    const int64_t start = static_cast<int64_t>(ae) + 1, end = static_cast<int64_t>(ae2);
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t last = std::min<int64_t>(end, xMajor ? dstWidth_ : dstHeight_);
    float b = (be + g) + g * float(first - start);
    // Between the ends the gap is 1, and 1 x 255 x f is exactly f x 255.
    for (int64_t a = first; a < last; ++a) {
        pair(a, b, 1.0f);
        b += g;
    }
}

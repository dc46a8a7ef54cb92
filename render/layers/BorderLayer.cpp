#include "render/layers/BorderLayer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/RecordValues.h"
#include "render/layers/Gradient.h"
#include "render/layers/LayerColour.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/LayerPresence.h"

namespace {

// A fully transparent pixel of an AYUV frame: V and U 128, Y 16, alpha 0.
constexpr uint32_t kTransparentAyuv = 0x108080;

// A 64-bit size held to int32, so that ReserveLayer refuses it by the picture bound.
int32_t HeldSide(int64_t side) {
    return static_cast<int32_t>(std::min<int64_t>(side, std::numeric_limits<int32_t>::max()));
}

void FillRect(const OutlineMask& plane, int32_t top, int32_t bottom, int32_t left, int32_t right) {
    for (int32_t y = std::max(top, 0); y < std::min(bottom, plane.height); ++y) {
        const int32_t x0 = std::max(left, 0), x1 = std::min(right, plane.width);
        if (x1 > x0)
            std::memset(plane.pixels + static_cast<ptrdiff_t>(y) * plane.pitch + x0, 255,
                        static_cast<size_t>(x1 - x0));
    }
}

// Four bands b wide: the upper and left ones b inside the picture's place (under the face,
// which is drawn over them), the lower and right ones outside it, so over an opaque face the
// band shows along the right and bottom sides only. The plane is already clear.
void DrawSolidBands(const OutlineMask& plane, int32_t b) {
    const int32_t w = plane.width, h = plane.height;
    FillRect(plane, b, 2 * b, b, w - b);  // upper
    FillRect(plane, h - b, h, b, w);      // lower
    FillRect(plane, b, h - b, b, 2 * b);  // left
    FillRect(plane, b, h, w - b, w);      // right
}

// The inner band replaces the picture where it lies: each face pixel loses the band's value
// from its alpha, held at 0.
void CutFaceAlpha(const OutlinePicture& face, BYTE* faceFirst, const OutlineMask& plane,
                  int32_t b) {
    for (int32_t y = 0; y < face.height; ++y) {
        BYTE* row = faceFirst + static_cast<ptrdiff_t>(y) * face.pitch;
        const BYTE* band = plane.pixels + static_cast<ptrdiff_t>(y + b) * plane.pitch + b;
        for (int32_t x = 0; x < face.width; ++x) {
            BYTE& alpha = row[x * 4 + 3];
            alpha = static_cast<BYTE>(alpha > band[x] ? alpha - band[x] : 0);
        }
    }
}

GradientCorners CornersOf(const MetaBorder& record, Velmora& library, const MetaOutput& output) {
    const uint32_t c1 = LayerColour(library, output, record.Color1);
    const uint32_t c2 = LayerColour(library, output, record.Color2);
    if (record.GradColorNum == 0) return {c1, c1, c1, c1};
    if (record.GradColorNum == 1) return GradientCornersOf(record.GradType, c1, c2);
    return {c1, c2, LayerColour(library, output, record.Color3),
            LayerColour(library, output, record.Color4)};
}

// The picture area takes the plane as its alpha and the colours where that is not 0, the
// transparent pixel of the frame's format where it is.
void Paint(const LayerBuffer& border, const OutlineMask& plane, const GradientCorners& corners,
           uint32_t transparent) {
    const ptrdiff_t pitch = border.RowBytes();
    BYTE* first = border.Picture().First;
    for (int32_t y = 0; y < plane.height; ++y) {
        BYTE* row = first + y * pitch;
        const BYTE* alpha = plane.pixels + static_cast<ptrdiff_t>(y) * plane.pitch;
        for (int32_t x = 0; x < plane.width; ++x) row[x * 4 + 3] = alpha[x];
    }
    const bool solid = corners.topLeft == corners.topRight &&
                       corners.topLeft == corners.bottomLeft &&
                       corners.topLeft == corners.bottomRight;
    if (solid)
        PaintSolid(first, plane.width, plane.height, pitch, corners.topLeft);
    else
        PaintGradient(first, plane.width, plane.height, pitch, corners);
    if (transparent == 0) return;
    for (int32_t y = 0; y < plane.height; ++y) {
        BYTE* row = first + y * pitch;
        for (int32_t x = 0; x < plane.width; ++x)
            if (row[x * 4 + 3] == 0) std::memcpy(row + x * 4, &transparent, 4);
    }
}

}  // namespace

BorderLayerResult BuildBorderLayer(LayerBuffer* border, LayerBuffer* face, const MetaBorder& record,
                                   const MetaOutput& output, float scaleX, float scaleY,
                                   Velmora& library, BorderOutlines& outlines,
                                   const OutlineThreads& threads) {
    if (!BorderPresent(record)) {
        border->Width = border->Height = border->FaceInset = 0;
        border->Rect = {0, 0, 0, 0};
        return {S_OK, 0, 0};
    }
    const int32_t b =
        record.ValueType == 0 ? EffectPixels(record.Size, scaleX, scaleY) : record.Size;
    const int32_t m = EffectPixels(record.BlurRadius, scaleX, scaleY);
    const int64_t w = int64_t{std::max(face->Width, 0)} + 2 * int64_t{b};
    const int64_t h = int64_t{std::max(face->Height, 0)} + 2 * int64_t{b};
    const HRESULT reserved = ReserveLayer(border, HeldSide(w), HeldSide(h), m, true);
    if (FAILED(reserved)) return {reserved, b, m};
    border->Rect = {0, 0, border->Width, border->Height};
    border->FaceInset = b;

    const PlaneView whole = border->Plane();
    std::memset(whole.First, 0, static_cast<size_t>(whole.RowBytes) * whole.Height);
    const OutlineMask plane{whole.At(m, m), border->Width, border->Height, whole.RowBytes};
    BYTE* faceFirst = face->Picture().First;
    const OutlinePicture picture{faceFirst, face->Width, face->Height, face->RowBytes()};

    HRESULT drawn = S_OK;
    if (record.BorderType == BorderTypeSolid) {
        DrawSolidBands(plane, b);
    } else {
        const auto r = static_cast<float>(b);
        drawn = outlines.DrawBorder(record.BorderType, picture, plane, r, r, threads);
    }
    if (FAILED(drawn)) {
        ClearLayer(*border);
        return {S_FALSE, b, m};
    }
    if (record.BorderType == 0) CutFaceAlpha(picture, faceFirst, plane, b);

    ClearLayerMargin(*border);
    const uint32_t transparent = output.YUVFormat == YuvFormatAyuv ? kTransparentAyuv : 0;
    Paint(*border, plane, CornersOf(record, library, output), transparent);
    return {S_OK, b, m};
}

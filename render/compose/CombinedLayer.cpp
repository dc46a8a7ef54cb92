/*
 * Flattens the shadow, border and face buffers into one picture. The extents are worked out first,
 * in coordinates whose origin is the face buffer's top-left corner; their union then sizes the
 * block, and each layer is blended at its offset from the union's corner. Rect carries that corner
 * out, so the picture can be placed relative to the face buffer.
 */
#include "render/compose/CombinedLayer.h"

#include <algorithm>
#include <cstring>

#include "render/layers/LayerBlock.h"

namespace {

// Alpha 0, luma 16 and both chroma 128: zero bytes alone would not be black in AYUV.
constexpr uint32_t kTransparentAyuv = 0x108080;

using Box = CombinedExtents::Box;

Box BufferBox(const LayerBuffer& layer) { return {0, 0, layer.StridePixels(), layer.Rows()}; }

// A layer's buffer centred on the face buffer; an odd difference leaves the extra pixel on
// the right and bottom, as the frame blend centres it.
Box CentredOnFace(const LayerBuffer& layer, const LayerBuffer& face) {
    // Division truncates toward zero: on a face 10 wide, a layer 15 wide spans -2 to 13 and one 5
    // wide spans 2 to 7.
    const int64_t dx = (int64_t{layer.StridePixels()} - face.StridePixels()) / 2;
    const int64_t dy = (int64_t{layer.Rows()} - face.Rows()) / 2;
    return {-dx, -dy, layer.StridePixels() - dx, layer.Rows() - dy};
}

Box Union(const Box& a, const Box& b) {
    // Without this an absent layer's zero box would pull the union to the origin.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

CombinedExtents CombinedExtentsOf(const LayerBuffer& face, const LayerBuffer& border,
                                  const LayerBuffer& shadow, const CombinedLook& look) {
    CombinedExtents e{};
    if (face.Bits) e.face = BufferBox(face);
    if (look.border && border.Bits) e.border = CentredOnFace(border, face);
    if (look.shadow && shadow.Bits) {
        e.shadow = CentredOnFace(shadow, face);
        e.shadow.left += look.shadowOffsetX;
        e.shadow.right += look.shadowOffsetX;
        e.shadow.top += look.shadowOffsetY;
        e.shadow.bottom += look.shadowOffsetY;
    }
    // The face buffer is the origin even when the face itself is switched off.
    e.all = Union(Union(BufferBox(face), e.border), e.shadow);
    return e;
}

HRESULT BuildCombinedLayer(CompositeBuffer* combined, const LayerBuffer& face,
                           const LayerBuffer& border, const LayerBuffer& shadow,
                           const CombinedLook& look, Velmora& library) {
    platform::SetRectEmpty(&combined->Rect);
    const auto refuse = [combined] {
        combined->Bits = nullptr;
        combined->Width = combined->Height = 0;
        return E_OUTOFMEMORY;
    };
    const CombinedExtents e = CombinedExtentsOf(face, border, shadow, look);
    const int64_t w = e.all.right - e.all.left, h = e.all.bottom - e.all.top;
    // The union's edges must fit a RECT and its bytes a block; ReserveBlock refuses the rest.
    constexpr int64_t kSide = INT32_MAX / 4;
    // A quarter of INT32_MAX keeps the row pitch of w * 4 bytes within int32_t; bounding left and
    // top as well keeps right and bottom in range.
    if (w < 1 || h < 1 || w > kSide || h > kSide || e.all.left < -kSide || e.all.top < -kSide)
        return refuse();
    const uint64_t bytes = static_cast<uint64_t>(w) * 4 * static_cast<uint64_t>(h) + 32;
    if (FAILED(ReserveBlock(combined, bytes))) return refuse();
    combined->Requested = static_cast<int32_t>(bytes);
    combined->Bits = AlignedStart(combined->Base);
    combined->Width = static_cast<int32_t>(w);
    combined->Height = static_cast<int32_t>(h);
    const auto count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (look.layout == kVelmoraAyuv) {
        for (size_t i = 0; i < count; ++i)
            std::memcpy(combined->Bits + i * 4, &kTransparentAyuv, 4);
    } else {
        std::memset(combined->Bits, 0, count * 4);
    }

    const int32_t pitch = combined->Width * 4;
    HRESULT result = S_OK;
    const auto blend = [&](const LayerBuffer& layer, const Box& at, uint8_t alpha, uint32_t tint) {
        if (at.Empty()) return;
        // With a shadow reaching left to -12 the union starts there, so the face, at 0, lands in
        // column 12.
        BYTE* dst = combined->Bits + ((at.left - e.all.left) + (at.top - e.all.top) * w) * 4;
        // A failure sets the top bit of an HRESULT, so the OR keeps it while later layers are
        // still drawn.
        result |=
            library.BlendRectSource(dst, layer.Bits, layer.StridePixels(), layer.Rows(), pitch,
                                    layer.RowBytes(), alpha, tint, look.layout, 0, 1.0f, 1.0f);
    };
    blend(shadow, e.shadow, look.shadowAlpha, 0);
    blend(border, e.border, look.borderAlpha, 0);
    // Only the face tests its switch here: its extent is set even when switched off, while the
    // others' stay empty.
    if (look.face) blend(face, e.face, look.faceAlpha, look.faceTint);
    if (SUCCEEDED(result))
        combined->Rect =
            RECT{static_cast<int32_t>(e.all.left), static_cast<int32_t>(e.all.top),
                 static_cast<int32_t>(e.all.right), static_cast<int32_t>(e.all.bottom)};
    return result;
}

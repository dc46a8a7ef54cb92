// Separable: each source row the destination needs is filtered horizontally once, into eight
// floats per destination pixel (alpha-weighted B, G, R, the alpha, then the plain B, G, R and
// a pad that keeps the groups vector-sized); destination rows then sum those rows vertically.
// Reducing shares at most one source row between neighbouring destination rows and enlarging
// at most two, so keeping the two most recent filtered rows avoids filtering a row twice.
#include "ResampleBgra.h"

#include <algorithm>
#include <vector>

#include "ResampleWeights.h"

namespace quenlet {
namespace {

constexpr int kChannels = 8;

void FilterRowHorizontally(const uint8_t* row, const AxisWeights& axis, int32_t width, float* out) {
    for (int32_t x = 0; x < width; ++x, out += kChannels) {
        const uint8_t* pixel = row + static_cast<size_t>(axis.first[x]) * 4;
        const float* weights = axis.weights.data() + axis.offset[x];
        float sum[kChannels] = {};
        for (int32_t k = 0; k < axis.count[x]; ++k, pixel += 4) {
            const float w = weights[k];
            const float wa = w * pixel[3];
            sum[0] += wa * pixel[0];
            sum[1] += wa * pixel[1];
            sum[2] += wa * pixel[2];
            sum[3] += wa;
            sum[4] += w * pixel[0];
            sum[5] += w * pixel[1];
            sum[6] += w * pixel[2];
        }
        std::copy(sum, sum + kChannels, out);
    }
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

void StoreRow(const float* sums, int32_t width, uint8_t* dst) {
    for (int32_t x = 0; x < width; ++x, sums += kChannels, dst += 4) {
        const float alpha = sums[3];
        if (alpha > 0.0f) {
            dst[0] = ToByte(sums[0] / alpha);
            dst[1] = ToByte(sums[1] / alpha);
            dst[2] = ToByte(sums[2] / alpha);
        } else {
            dst[0] = ToByte(sums[4]);
            dst[1] = ToByte(sums[5]);
            dst[2] = ToByte(sums[6]);
        }
        dst[3] = ToByte(alpha);
    }
}

// The two most recently filtered source rows.
class FilteredRows {
public:
    FilteredRows(const BgraSource& source, const AxisWeights& horizontal, int32_t width)
        : source_(source), horizontal_(horizontal), width_(width) {
        for (Slot& slot : slots_) slot.values.resize(static_cast<size_t>(width) * kChannels);
    }

    const float* Row(int32_t y) {
        for (Slot& slot : slots_)
            if (slot.row == y) return slot.values.data();
        Slot& oldest = slots_[0].row < slots_[1].row ? slots_[0] : slots_[1];
        FilterRowHorizontally(source_.pixels + static_cast<size_t>(y) * source_.stride, horizontal_,
                              width_, oldest.values.data());
        oldest.row = y;
        return oldest.values.data();
    }

private:
    struct Slot {
        int32_t row = -1;
        std::vector<float> values;
    };
    const BgraSource& source_;
    const AxisWeights& horizontal_;
    int32_t width_;
    Slot slots_[2];
};

}  // namespace

void ResampleBgra(const BgraSource& source, const SourceRect& rect, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight, size_t dstPitch) {
    const AxisWeights horizontal = ComputeAxisWeights(rect.left, rect.right, source.width, dstWidth);
    const AxisWeights vertical = ComputeAxisWeights(rect.top, rect.bottom, source.height, dstHeight);
    FilteredRows rows(source, horizontal, dstWidth);
    std::vector<float> sums(static_cast<size_t>(dstWidth) * kChannels);
    for (int32_t y = 0; y < dstHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const float* weights = vertical.weights.data() + vertical.offset[y];
        for (int32_t k = 0; k < vertical.count[y]; ++k) {
            const float* row = rows.Row(vertical.first[y] + k);
            const float w = weights[k];
            for (size_t i = 0; i < sums.size(); ++i) sums[i] += w * row[i];
        }
        StoreRow(sums.data(), dstWidth, dst + static_cast<size_t>(y) * dstPitch);
    }
}

}  // namespace quenlet

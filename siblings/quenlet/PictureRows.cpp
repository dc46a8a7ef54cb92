/*
 * Passes decoded rows to one resampler per part, each writing its own columns of the shared
 * output. After Start, a decoder either asks for rows in turn through Row or fills the buffer from
 * Whole, then calls Finish. A row is consumed only when the next one is requested or at Finish,
 * since the decoder fills it after Row has returned.
 */
#include "PictureRows.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "siblings/velmora/CpuLevel.h"

namespace quenlet {

void PictureRows::Start(int32_t width, int32_t height, const PartPlacement* parts, size_t partCount,
                        BgraImage* output) {
    width_ = width;
    height_ = height;
    partCount_ = std::min(partCount, kMaxPictureParts);
    std::copy(parts, parts + partCount_, parts_);
    output_ = output;
    started_ = outOfMemory_ = false;
    pending_ = -1;
    // Frees the buffer, and its emptiness tells Finish that rows came through Row.
    std::vector<uint8_t>().swap(whole_);
}

// An axis that shrinks averages the area each output pixel covers; one that grows
// interpolates.
bool PictureRows::StartParts() {
    // Runs when the first row is consumed, so the output is not requested for a picture that fails
    // before then.
    if (started_) return true;
    uint8_t* pixels = nullptr;
    try {
        pixels = output_->Whole();
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
        return false;
    }
    const auto pitch = static_cast<int32_t>(output_->rowBytes());
    for (size_t i = 0; i < partCount_; ++i) {
        const PartPlacement& part = parts_[i];
        // Four bytes per pixel: a part with outLeft 960 starts 3840 bytes into each output row.
        const velmora::PixelArea into{pixels + ptrdiff_t{part.outLeft} * 4, part.outWidth,
                                      output_->height(), pitch};
        if (FAILED(resamplers_[i].Start(into, part.width, part.height, false, velmora::CpuLevel(),
                                        velmora::AreaOrLinear(part.width, part.outWidth),
                                        velmora::AreaOrLinear(part.height, output_->height())))) {
            // Any failure to start counts as lack of memory, which the JPEG decoder reads back
            // through outOfMemory() to choose its error code.
            outOfMemory_ = true;
            return false;
        }
    }
    started_ = true;
    return true;
}

// Lets the decoder write straight into the resampler when a single part spans the full width,
// saving the copy in Take. The first row always goes through row_, as nothing is started yet.
velmora::RowResampler* PictureRows::DirectPart(int32_t y) {
    if (!started_ || partCount_ != 1) return nullptr;
    const PartPlacement& part = parts_[0];
    const bool inside =
        part.left == 0 && part.width == width_ && y >= part.top && y < part.top + part.height;
    return inside ? &resamplers_[0] : nullptr;
}

// A null row is the one decoded straight into the single part.
bool PictureRows::Take(int32_t y, const uint8_t* row) {
    if (!StartParts()) return false;
    if (row == nullptr) {
        resamplers_[0].Push();
        return true;
    }
    for (size_t i = 0; i < partCount_; ++i) {
        const PartPlacement& part = parts_[i];
        // A part with top 540 and height 540 takes rows 540 to 1079.
        if (y < part.top || y >= part.top + part.height) continue;
        std::memcpy(resamplers_[i].NextRow(), row + ptrdiff_t{part.left} * 4,
                    static_cast<size_t>(part.width) * 4);
        resamplers_[i].Push();
    }
    return true;
}

uint8_t* PictureRows::Row(int32_t y) {
    // Must come before DirectPart and NextRow: the previous row has to be pushed before its
    // successor's buffer is requested.
    if (pending_ >= 0 && !Take(pending_, pendingDirect_ ? nullptr : row_.data())) return nullptr;
    pending_ = y;
    if (velmora::RowResampler* part = DirectPart(y)) {
        pendingDirect_ = true;
        return part->NextRow();
    }
    pendingDirect_ = false;
    try {
        row_.resize(rowBytes());
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
        return nullptr;
    }
    return row_.data();
}

uint8_t* PictureRows::Whole() {
    try {
        if (whole_.empty()) whole_.resize(rowBytes() * static_cast<size_t>(height_));
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
        return nullptr;
    }
    return whole_.data();
}

bool PictureRows::Finish() {
    if (!whole_.empty()) {
        pendingDirect_ = false;
        for (int32_t y = 0; y < height_; ++y)
            if (!Take(y, whole_.data() + static_cast<size_t>(y) * rowBytes())) return false;
        std::vector<uint8_t>().swap(whole_);
    } else if (pending_ >= 0) {
        if (!Take(pending_, pendingDirect_ ? nullptr : row_.data())) return false;
        // Keeps a repeated Finish from pushing the last row twice.
        pending_ = -1;
    }
    return Complete();
}

bool PictureRows::Complete() const {
    if (!started_) return false;
    for (size_t i = 0; i < partCount_; ++i)
        if (!resamplers_[i].Complete()) return false;
    return true;
}

}  // namespace quenlet

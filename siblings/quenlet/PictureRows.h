// Where a codec's decoded rows go. Each row, once the codec moves on to the next, is cut
// into the parts of the picture a delivery uses and each part is resized into its place in
// the staged output as the rows stream in, so a decode holds the output and a few source
// rows, never the whole decoded picture (except for an interlaced PNG, whose passes revisit
// every row). The output's memory is reserved only when the second row is asked for (or
// the one row is finished): a file whose data stops at once fails having held one row,
// however large its header says the picture is.
//
// The calls return null or false when memory runs out (outOfMemory() then tells), so that
// a codec can turn that into its own error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BgraImage.h"
#include "siblings/velmora/RowResampler.h"

namespace quenlet {

// A part: the source pixels [left, left + width) x [top, top + height) of the decoded
// picture, resized into `outWidth` x the output's height at column `outLeft` of the output.
struct PartPlacement {
    int32_t left, top, width, height;
    int32_t outLeft, outWidth;
};

inline constexpr size_t kMaxPictureParts = 2;

class PictureRows {
public:
    // A decoded picture of width x height whose parts go into `output`, started at its size.
    void Start(int32_t width, int32_t height, const PartPlacement* parts, size_t partCount,
               BgraImage* output);

    // Where row y goes. Rows are asked for in order, each once its predecessor is complete.
    uint8_t* Row(int32_t y);
    // The whole picture at once, for codecs that revisit rows (interlaced PNG).
    uint8_t* Whole();
    // Called when every row is in.
    bool Finish();
    // Whether every part's output rows are written.
    bool Complete() const;

    bool outOfMemory() const { return outOfMemory_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t rowBytes() const { return static_cast<size_t>(width_) * 4; }

private:
    bool StartParts();
    bool Take(int32_t y, const uint8_t* row);
    // The part row y may be decoded straight into, or null.
    velmora::RowResampler* DirectPart(int32_t y);

    int32_t width_ = 0;
    int32_t height_ = 0;
    PartPlacement parts_[kMaxPictureParts] = {};
    size_t partCount_ = 0;
    BgraImage* output_ = nullptr;
    velmora::RowResampler resamplers_[kMaxPictureParts];
    bool started_ = false;
    bool outOfMemory_ = false;
    int32_t pending_ = -1;        // the row handed out last, not yet taken
    bool pendingDirect_ = false;  // ... which went straight into its part
    std::vector<uint8_t> row_;    // a row handed out when none can go direct
    std::vector<uint8_t> whole_;  // the interlaced picture
};

}  // namespace quenlet

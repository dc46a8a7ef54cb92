// The contact sheet of a run: every k-th rendered frame, k = ceil(N / 16) for N frames, so at
// most sixteen thumbnails, four to a row, each reduced by area averaging to 320 pixels wide and
// labelled with its frame number and time. Thumbnails are taken as the frames are rendered, so
// no frame is kept whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

class ContactSheet {
public:
    static constexpr int32_t kThumbnailWidth = 320;
    static constexpr int32_t kPerRow = 4;
    static constexpr int32_t kMostThumbnails = 16;

    // For a run of `frameCount` frames (at least 1) of width x height pixels.
    ContactSheet(int32_t frameCount, int32_t width, int32_t height);

    // Whether the frame at this position of the run (0 for its first frame) goes on the sheet.
    bool Wants(int32_t position) const { return position % step_ == 0; }

    // Adds a rendered frame with the label "#<index> t=<t>".
    void Add(const Image& frame, int32_t index, float t);

    // The sheet of the frames added so far.
    Image Compose() const;

private:
    struct Thumbnail {
        Image picture;
        std::string label;
    };
    int32_t step_;
    int32_t thumbnailHeight_;
    std::vector<Thumbnail> thumbnails_;
};

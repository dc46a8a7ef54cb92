// Which part of which picture of a file lands where in the caller's buffer.
//
// Stereoscopic settings, given before Open, describe the file that Open reads:
//
//   view (QuenletOptionView): 0 the left view alone, 1 the right view alone, 2 both views
//     side by side, left view first. Without a stereoscopic layout below it has no effect.
//     Unset or another value: the left view alone.
//   JPS layout (QuenletOptionJpsLayout) splits one picture into its two views:
//     2 side by side, left view in the left half;
//     3 side by side, left view in the right half (cross-eyed order, usual in JPS files);
//     4 one above the other, left view on top;
//     5 one above the other, left view at the bottom.
//     Any other value leaves the picture whole.
//   SetMpoSecondView takes the file's first two pictures as the views: with 0 the first is the
//     left view, with 1 the second is, so a single view then shows the second picture. A file
//     with only one picture gives it as both views. It takes precedence over a JPS layout.
//
// A file opened with none of them is delivered whole. A single view is delivered at its own
// size; two views side by side at twice the left view's width, the right view scaled to match.
//
// For the engine's requests this gives: a JPS file of a plain source (layout 2, view 2) its
// picture as stored; a JPS or MPO file for one-view output (view 0 or 1) that view alone; for
// side-by-side output (view 2) both views left first, at their full size; any other file, or a
// file opened only to learn its size, the whole first picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "VOM_Types.h"

namespace quenlet {

struct StereoRequest {
    std::optional<uint32_t> view;
    std::optional<uint32_t> jpsLayout;
    std::optional<bool> mpoSecondView;
};

enum class Destination { Whole, LeftHalf, RightHalf };

struct PlanPart {
    size_t picture;                   // which of the file's pictures, in file order
    double left, top, right, bottom;  // the part of it, in fractions of its size
    Destination destination;
};

// A plan uses at most two pictures of a file, in at most two parts.
inline constexpr size_t kMaxPlanPictures = 2;

struct DeliveryPlan {
    int32_t width = 0;  // the size the file reports
    int32_t height = 0;
    size_t partCount = 0;
    PlanPart parts[kMaxPlanPictures] = {};
};

// How many of the file's pictures the request may use.
size_t PicturesWanted(const StereoRequest& request);

// The plan for a file whose first pictures have the given sizes (at least one).
DeliveryPlan PlanDelivery(const StereoRequest& request, const SIZE* pictures, size_t pictureCount);

}  // namespace quenlet

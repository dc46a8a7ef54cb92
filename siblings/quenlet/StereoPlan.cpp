/*
 * Turns a stereo request and the picture sizes into a delivery size and one or two parts to copy.
 * PlanDelivery picks the source of the views: two pictures, the halves of one, or one whole
 * picture. The first two cases sort their regions into left and right, and PlanViews then selects
 * by the requested view and fills in the plan.
 */
#include "StereoPlan.h"

#include <algorithm>

namespace quenlet {
namespace {

enum class View { Left, Right, Both };

constexpr uint32_t kFirstLayout = 2;
constexpr uint32_t kLastLayout = 5;

// An unset optional compares unequal to any number, so it falls through to the left view.
View RequestedView(const StereoRequest& request) {
    if (request.view == 1u) return View::Right;
    if (request.view == 2u) return View::Both;
    return View::Left;
}

// Edges are fractions of the picture, while size is the view's own size in pixels, from which the
// plan's size is taken.
struct Region {
    size_t picture;
    double left, top, right, bottom;
    SIZE size;
};

DeliveryPlan PlanViews(View view, const Region& left, const Region& right) {
    auto part = [](const Region& r, Destination d) {
        return PlanPart{r.picture, r.left, r.top, r.right, r.bottom, d};
    };
    DeliveryPlan plan;
    if (view == View::Both) {
        plan.width = 2 * left.size.cx;
        plan.height = left.size.cy;
        plan.partCount = 2;
        plan.parts[0] = part(left, Destination::LeftHalf);
        plan.parts[1] = part(right, Destination::RightHalf);
    } else {
        const Region& only = view == View::Left ? left : right;
        plan.width = only.size.cx;
        plan.height = only.size.cy;
        plan.partCount = 1;
        plan.parts[0] = part(only, Destination::Whole);
    }
    return plan;
}

// With one picture, `second` falls back to index 0 and both regions name the same picture. At
// least one size must be given.
DeliveryPlan PlanMultiPicture(View view, bool secondIsLeft, const SIZE* pictures, size_t count) {
    const size_t second = count > 1 ? 1 : 0;
    const Region first{0, 0.0, 0.0, 1.0, 1.0, pictures[0]};
    const Region other{second, 0.0, 0.0, 1.0, 1.0, pictures[second]};
    return secondIsLeft ? PlanViews(view, other, first) : PlanViews(view, first, other);
}

DeliveryPlan PlanJps(View view, uint32_t layout, SIZE picture) {
    // Both views stored in order side by side: that is the picture itself.
    if (layout == 2 && view == View::Both)
        return PlanViews(View::Left, {0, 0, 0, 1, 1, picture}, {});
    const bool sideBySide = layout == 2 || layout == 3;
    const bool leftFirst = layout == 2 || layout == 4;
    // Halving rounds down, but the regions split at exactly 0.5: a width of 1001 gives views 500
    // wide, each drawn from 500.5 source pixels. Joined they would make 1000, whereas the shortcut
    // above keeps 1001. The minimum of 1 stops a one-pixel side from becoming 0.
    const SIZE half = sideBySide ? SIZE{std::max(1, picture.cx / 2), picture.cy}
                                 : SIZE{picture.cx, std::max(1, picture.cy / 2)};
    const Region first =
        sideBySide ? Region{0, 0.0, 0.0, 0.5, 1.0, half} : Region{0, 0.0, 0.0, 1.0, 0.5, half};
    const Region second =
        sideBySide ? Region{0, 0.5, 0.0, 1.0, 1.0, half} : Region{0, 0.0, 0.5, 1.0, 1.0, half};
    return leftFirst ? PlanViews(view, first, second) : PlanViews(view, second, first);
}

bool IsJpsLayout(const std::optional<uint32_t>& layout) {
    return layout && *layout >= kFirstLayout && *layout <= kLastLayout;
}

}  // namespace

size_t PicturesWanted(const StereoRequest& request) {
    return request.mpoSecondView ? kMaxPlanPictures : 1;
}

DeliveryPlan PlanDelivery(const StereoRequest& request, const SIZE* pictures, size_t pictureCount) {
    const View view = RequestedView(request);
    // This tests whether the option is set, not its value: false still selects the two-picture
    // plan, with the first picture as left.
    if (request.mpoSecondView)
        return PlanMultiPicture(view, *request.mpoSecondView, pictures, pictureCount);
    if (IsJpsLayout(request.jpsLayout)) return PlanJps(view, *request.jpsLayout, pictures[0]);
    // The left view is forced here, so a requested right or double view has no effect on an
    // unsplit picture.
    return PlanViews(View::Left, {0, 0.0, 0.0, 1.0, 1.0, pictures[0]}, {});
}

}  // namespace quenlet

// Float comparisons the setters use to decide whether a field changed.
#pragma once

#include <cmath>

// Unchanged when the difference is below the float nearest 1e-12; a NaN counts as a change.
inline bool DiffersBeyond1e12(float a, float b) { return !(std::fabs(a - b) < 1e-12f); }

// Exact comparison; a NaN on either side counts as a change.
inline bool DiffersExactly(float a, float b) { return !(a == b); }

// Easing curves that turn the elapsed fraction of a keyframe span into an eased time.
//
// The thirty Penner-style curves take f(t, b, c): t the elapsed fraction of the span
// (0 at its start, 1 at its end), b the value at the start, c the change over the span.
// The speed curve maps a time through a cubic Bezier curve of time against eased time.
// Everything here is pure: no state, no allocation, no failure codes, double precision.
#pragma once

#include <cstdint>
#include <optional>

#include "base/RecordValues.h"

double EaseInSine(double t, double b, double c);
double EaseOutSine(double t, double b, double c);
double EaseInOutSine(double t, double b, double c);
double EaseInQuad(double t, double b, double c);
double EaseOutQuad(double t, double b, double c);
double EaseInOutQuad(double t, double b, double c);
double EaseInCubic(double t, double b, double c);
double EaseOutCubic(double t, double b, double c);
double EaseInOutCubic(double t, double b, double c);
double EaseInQuart(double t, double b, double c);
double EaseOutQuart(double t, double b, double c);
double EaseInOutQuart(double t, double b, double c);
double EaseInQuint(double t, double b, double c);
double EaseOutQuint(double t, double b, double c);
double EaseInOutQuint(double t, double b, double c);
double EaseInExpo(double t, double b, double c);
double EaseOutExpo(double t, double b, double c);
double EaseInOutExpo(double t, double b, double c);
double EaseInCirc(double t, double b, double c);
double EaseOutCirc(double t, double b, double c);
double EaseInOutCirc(double t, double b, double c);
// s is the overshoot.
double EaseInBack(double t, double b, double c, double s);
double EaseOutBack(double t, double b, double c, double s);
double EaseInOutBack(double t, double b, double c, double s);
// p is the period (0 picks the default), a the absolute amplitude, not a fraction of c.
double EaseInElastic(double t, double b, double c, double p, double a);
double EaseOutElastic(double t, double b, double c, double p, double a);
double EaseInOutElastic(double t, double b, double c, double p, double a);
double EaseInBounce(double t, double b, double c);
double EaseOutBounce(double t, double b, double c);
double EaseInOutBounce(double t, double b, double c);

// The extra arguments the keyframe evaluator passes to the back and elastic curves.
constexpr double kEaseBackOvershoot = 1.70158;
constexpr double kEaseElasticPeriod = 0.65;
constexpr double kEaseElasticAmplitude = 1.0;

// EaseType values EaseFirstCurve..EaseLastCurve select the curves above, three per family
// in the order in, out, in-out: sine, quad, cubic, quart, quint, expo, circ, back, elastic,
// bounce.
// The curve an EaseType selects, evaluated at (t, b, c) with the evaluator's extra
// arguments. Empty for every type outside 2..31: the speed-curve types and unknown
// types are for the caller to handle, nothing is evaluated for them.
std::optional<double> EvaluateEaseCurve(int32_t easeType, double t, double b, double c);

// Speed curve: the y of the point of the cubic Bezier curve (x0,y0)..(x3,y3) whose x
// equals x. Writes that point's curve parameter through u (0 when there is none; u may
// be null). Returns x itself when no parameter in [0, 1] reaches x, and also when the
// curve's y there is exactly 0. The parameter is the solver's first root in [0, 1];
// where x(u) is monotone on [0, 1] it is then refined to full precision, as the solver's
// absolute tolerance alone can miss it by a tenth of the span.
double EaseCubicBezier(double x, double x0, double y0, double x1, double y1, double x2, double y2,
                       double x3, double y3, double* u);

// Real roots of a·u³ + b·u² + c·u + d = 0. Returns their number (0 to 3) and writes
// that many roots to r0, r1, r2, leaving the others untouched. Coefficients within
// 1e-7 of zero count as zero and lower the degree. Three roots come in the order
// s + 2ρ·cos θ, s + 2ρ·cos(θ + 120°), s + 2ρ·cos(θ − 120°) of the trigonometric form;
// a double root comes second, after the simple one.
int SolveCubic(double a, double b, double c, double d, double* r0, double* r1, double* r2);

// The easing curves keep the constants they were tuned with: π and 2π are the
// single-precision values widened to double, and so is the elastic in-out default
// period. Changing them to the exact doubles would move every eased time slightly.
#include "motion/Easing.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi_v<float>;
constexpr double kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr double kHalfSqrt3 = 0.8660254037844386;
constexpr double kBackInOutFactor = 1.525;
constexpr double kElasticDefaultPeriod = 0.3;
constexpr double kElasticInOutDefaultPeriod = 0.3f * 1.5f;
constexpr double kSolverTolerance = 1e-7;

// Bounce: four parabolic arcs, each a quarter of the height of the one before.
constexpr double kBounceScale = 7.5625;

double BounceKernel(double u) {
    if (u < 1.0 / 2.75) return kBounceScale * u * u;
    if (u < 2.0 / 2.75) {
        const double v = u - 1.5 / 2.75;
        return kBounceScale * v * v + 0.75;
    }
    if (u < 2.5 / 2.75) {
        const double v = u - 2.25 / 2.75;
        return kBounceScale * v * v + 0.9375;
    }
    const double v = u - 2.625 / 2.75;
    return kBounceScale * v * v + 0.984375;
}

// Amplitude and phase shift of an elastic oscillation. An amplitude below the change
// would not reach the end value, so the change itself is used and the phase set to a
// quarter period.
struct ElasticShape {
    double amplitude;
    double shift;
};

ElasticShape ShapeElastic(double c, double period, double a) {
    if (std::fabs(c) > a) return {c, period / 4};
    return {a, period / kTwoPi * std::asin(c / a)};
}

double ElasticPeriod(double p, double fallback) { return p == 0 ? fallback : p; }

// The tolerance is absolute: the coefficients are those of key times in fractions
// of the clip, so their scale is known.
bool NearZero(double v) { return -kSolverTolerance < v && v < kSolverTolerance; }

// Modulus the cube root of the modulus, argument a third of the argument.
std::complex<double> PrincipalCubeRoot(double re, double im) {
    return std::polar(std::cbrt(std::hypot(re, im)), std::atan2(im, re) / 3);
}

// A cubic Bezier coordinate in power form: ((a·u + b)·u + c)·u + origin.
struct PowerCubic {
    double a;
    double b;
    double c;
    double origin;

    double At(double u) const { return ((a * u + b) * u + c) * u + origin; }
    double Slope(double u) const { return (3 * a * u + 2 * b) * u + c; }
};

PowerCubic ToPowerForm(double p0, double p1, double p2, double p3) {
    const double c = 3 * (p1 - p0);
    const double b = 3 * (p2 - p1) - c;
    return {p3 - p0 - c - b, b, c, p0};
}

// True when the slope keeps one sign (or vanishes) over the whole of [0, 1]. A slope
// that touches zero, as in the strongest ease in-out, may round to a hair below it;
// the slack keeps such a curve monotone.
bool IsMonotoneOnUnit(const PowerCubic& curve) {
    double low = std::fmin(curve.Slope(0), curve.Slope(1));
    double high = std::fmax(curve.Slope(0), curve.Slope(1));
    if (curve.a != 0) {
        const double vertex = -curve.b / (3 * curve.a);
        if (vertex > 0 && vertex < 1) {
            low = std::fmin(low, curve.Slope(vertex));
            high = std::fmax(high, curve.Slope(vertex));
        }
    }
    const double slack =
        1e-12 * (3 * std::fabs(curve.a) + 2 * std::fabs(curve.b) + std::fabs(curve.c));
    return low >= -slack || high <= slack;
}

// The solver's absolute tolerance can take a nearly vanishing discriminant for a
// double root and land far from the true one. Where x(u) is monotone and brackets
// the target on [0, 1] the root is unique, so Newton steps kept inside a shrinking
// bracket (bisecting whenever a step would leave it) find it from any start.
constexpr int kPolishSteps = 64;

std::optional<double> PolishMonotoneRoot(const PowerCubic& curve, double target,
                                         std::optional<double> start) {
    if (!IsMonotoneOnUnit(curve)) return std::nullopt;
    const double atStart = curve.At(0) - target;
    const double atEnd = curve.At(1) - target;
    if (!(atStart < 0 && atEnd > 0) && !(atStart > 0 && atEnd < 0)) {
        if (atStart == 0 && atEnd != 0) return 0.0;
        if (atEnd == 0 && atStart != 0) return 1.0;
        return std::nullopt;  // no sign change, a flat curve, or NaN
    }

    double below = atStart < 0 ? 0.0 : 1.0;  // a parameter where x(u) < target
    double above = 1.0 - below;              // and one where x(u) > target
    double u = start.value_or(0.5);
    for (int step = 0; step < kPolishSteps; ++step) {
        const double f = curve.At(u) - target;
        if (f == 0) return u;
        if (std::isnan(f)) return std::nullopt;
        (f < 0 ? below : above) = u;
        double next = u - f / curve.Slope(u);
        if (!(next > std::fmin(below, above) && next < std::fmax(below, above)))
            next = (below + above) / 2;
        if (next == u) return u;
        u = next;
    }
    return u;
}

}  // namespace

double EaseInSine(double t, double b, double c) { return b + (-c) * std::cos(t * kPi / 2) + c; }
double EaseOutSine(double t, double b, double c) { return b + c * std::sin(t * kPi / 2); }
double EaseInOutSine(double t, double b, double c) {
    return b + (-c / 2) * (std::cos(kPi * t) - 1);
}

double EaseInQuad(double t, double b, double c) { return b + c * t * t; }
double EaseOutQuad(double t, double b, double c) { return b - c * t * (t - 2); }
double EaseInOutQuad(double t, double b, double c) {
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * T * T;
    return b - (c / 2) * ((T - 1) * (T - 3) - 1);
}

double EaseInCubic(double t, double b, double c) { return b + c * t * t * t; }
double EaseOutCubic(double t, double b, double c) {
    const double v = t - 1;
    return b + c * (v * v * v + 1);
}
double EaseInOutCubic(double t, double b, double c) {
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * T * T * T;
    const double v = T - 2;
    return b + (c / 2) * (v * v * v + 2);
}

double EaseInQuart(double t, double b, double c) { return b + c * t * t * t * t; }
double EaseOutQuart(double t, double b, double c) {
    const double v = t - 1;
    return b - c * (v * v * v * v - 1);
}
double EaseInOutQuart(double t, double b, double c) {
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * T * T * T * T;
    const double v = T - 2;
    return b - (c / 2) * (v * v * v * v - 2);
}

double EaseInQuint(double t, double b, double c) { return b + c * t * t * t * t * t; }
double EaseOutQuint(double t, double b, double c) {
    const double v = t - 1;
    return b + c * (v * v * v * v * v + 1);
}
double EaseInOutQuint(double t, double b, double c) {
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * T * T * T * T * T;
    const double v = T - 2;
    return b + (c / 2) * (v * v * v * v * v + 2);
}

// The exponential curves never quite reach their far end, so the ends are pinned.
double EaseInExpo(double t, double b, double c) {
    if (t == 0) return b;
    return b + c * std::exp2(10 * (t - 1));
}
double EaseOutExpo(double t, double b, double c) {
    if (t == 1) return b + c;
    return b + c * (1 - std::exp2(-10 * t));
}
double EaseInOutExpo(double t, double b, double c) {
    if (t == 0) return b;
    if (t == 1) return b + c;
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * std::exp2(10 * (T - 1));
    return b + (c / 2) * (2 - std::exp2(-10 * (T - 1)));
}

double EaseInCirc(double t, double b, double c) { return b - c * (std::sqrt(1 - t * t) - 1); }
double EaseOutCirc(double t, double b, double c) {
    const double v = t - 1;
    return b + c * std::sqrt(1 - v * v);
}
double EaseInOutCirc(double t, double b, double c) {
    const double T = 2 * t;
    if (T < 1) return b - (c / 2) * (std::sqrt(1 - T * T) - 1);
    const double v = T - 2;
    return b + (c / 2) * (std::sqrt(1 - v * v) + 1);
}

double EaseInBack(double t, double b, double c, double s) {
    return b + c * t * t * ((s + 1) * t - s);
}
double EaseOutBack(double t, double b, double c, double s) {
    const double v = t - 1;
    return b + c * (v * v * ((s + 1) * v + s) + 1);
}
double EaseInOutBack(double t, double b, double c, double s) {
    const double k = kBackInOutFactor * s;
    const double T = 2 * t;
    if (T < 1) return b + (c / 2) * T * T * ((k + 1) * T - k);
    const double v = T - 2;
    return b + (c / 2) * (v * v * ((k + 1) * v + k) + 2);
}

double EaseInElastic(double t, double b, double c, double p, double a) {
    if (t == 0) return b;
    if (t == 1) return b + c;
    const double period = ElasticPeriod(p, kElasticDefaultPeriod);
    const ElasticShape shape = ShapeElastic(c, period, a);
    const double v = t - 1;
    return b - shape.amplitude * std::exp2(10 * v) * std::sin((v - shape.shift) * kTwoPi / period);
}
double EaseOutElastic(double t, double b, double c, double p, double a) {
    if (t == 0) return b;
    if (t == 1) return b + c;
    const double period = ElasticPeriod(p, kElasticDefaultPeriod);
    const ElasticShape shape = ShapeElastic(c, period, a);
    return (b + c) +
           shape.amplitude * std::exp2(-10 * t) * std::sin((t - shape.shift) * kTwoPi / period);
}
double EaseInOutElastic(double t, double b, double c, double p, double a) {
    if (t == 0) return b;
    const double T = 2 * t;
    if (T == 2) return b + c;
    const double period = ElasticPeriod(p, kElasticInOutDefaultPeriod);
    const ElasticShape shape = ShapeElastic(c, period, a);
    const double v = T - 1;
    const double wave = std::sin((v - shape.shift) * kTwoPi / period);
    if (T < 1) return b - (shape.amplitude / 2) * std::exp2(10 * v) * wave;
    return (b + c) + (shape.amplitude / 2) * std::exp2(-10 * v) * wave;
}

double EaseOutBounce(double t, double b, double c) { return b + c * BounceKernel(t); }
double EaseInBounce(double t, double b, double c) { return (b + c) - c * BounceKernel(1 - t); }
double EaseInOutBounce(double t, double b, double c) {
    if (t < 0.5) return b + (c - c * BounceKernel(1 - 2 * t)) / 2;
    return b + (c + c * BounceKernel(2 * t - 1)) / 2;
}

std::optional<double> EvaluateEaseCurve(int32_t easeType, double t, double b, double c) {
    using Curve = double (*)(double, double, double);
    // One row per family: in, out, in-out.
    // clang-format off
    static constexpr Curve kCurves[] = {
        EaseInSine,  EaseOutSine,  EaseInOutSine,
        EaseInQuad,  EaseOutQuad,  EaseInOutQuad,
        EaseInCubic, EaseOutCubic, EaseInOutCubic,
        EaseInQuart, EaseOutQuart, EaseInOutQuart,
        EaseInQuint, EaseOutQuint, EaseInOutQuint,
        EaseInExpo,  EaseOutExpo,  EaseInOutExpo,
        EaseInCirc,  EaseOutCirc,  EaseInOutCirc,
        [](double t, double b, double c) { return EaseInBack(t, b, c, kEaseBackOvershoot); },
        [](double t, double b, double c) { return EaseOutBack(t, b, c, kEaseBackOvershoot); },
        [](double t, double b, double c) { return EaseInOutBack(t, b, c, kEaseBackOvershoot); },
        [](double t, double b, double c) {
            return EaseInElastic(t, b, c, kEaseElasticPeriod, kEaseElasticAmplitude);
        },
        [](double t, double b, double c) {
            return EaseOutElastic(t, b, c, kEaseElasticPeriod, kEaseElasticAmplitude);
        },
        [](double t, double b, double c) {
            return EaseInOutElastic(t, b, c, kEaseElasticPeriod, kEaseElasticAmplitude);
        },
        EaseInBounce, EaseOutBounce, EaseInOutBounce,
    };
    // clang-format on
    static_assert(std::size(kCurves) == EaseLastCurve - EaseFirstCurve + 1);
    if (easeType < EaseFirstCurve || easeType > EaseLastCurve) return std::nullopt;
    return kCurves[easeType - EaseFirstCurve](t, b, c);
}

int SolveCubic(double a, double b, double c, double d, double* r0, double* r1, double* r2) {
    if (NearZero(a)) {
        if (NearZero(b)) {
            if (NearZero(c)) return 0;
            *r0 = -d / c;
            return 1;
        }
        const double disc = c * c - 4 * b * d;
        if (disc > 0) {
            const double root = std::sqrt(disc);
            *r0 = (root - c) / (2 * b);
            *r1 = -(c + root) / (2 * b);
            return 2;
        }
        if (NearZero(disc)) {
            *r0 = -c / (2 * b);
            return 1;
        }
        return 0;
    }

    // Cardano on the reduced cubic v³ + 3p·v − 2q = 0 with u = v + s.
    const double a2 = a * a;
    const double a3 = a2 * a;
    const double s = -b / (3 * a);
    const double q = b * c / (6 * a2) - b * b * b / (27 * a3) - d / (2 * a);
    const double p = c / (3 * a) - b * b / (9 * a2);
    const double disc = q * q + p * p * p;

    if (NearZero(disc)) {
        if (NearZero(q)) {
            *r0 = s;
            return 1;
        }
        const double w = std::cbrt(q);
        *r0 = s + 2 * w;
        *r1 = s - w;
        return 2;
    }
    if (disc <= -kSolverTolerance) {
        const double im = std::sqrt(-disc);
        const std::complex<double> w = PrincipalCubeRoot(q, im);
        const std::complex<double> v = PrincipalCubeRoot(q, -im);
        const double realSum = w.real() + v.real();
        const double imagDiff = w.imag() - v.imag();
        *r0 = s + realSum;
        *r1 = s - realSum / 2 - kHalfSqrt3 * imagDiff;
        *r2 = s - realSum / 2 + kHalfSqrt3 * imagDiff;
        return 3;
    }
    // A positive discriminant, or NaN coefficients, which leave a NaN root here.
    const double root = std::sqrt(disc);
    *r0 = s + std::cbrt(q + root) + std::cbrt(q - root);
    return 1;
}

double EaseCubicBezier(double x, double x0, double y0, double x1, double y1, double x2, double y2,
                       double x3, double y3, double* u) {
    if (u) *u = 0;
    const PowerCubic xCurve = ToPowerForm(x0, x1, x2, x3);
    double roots[3];
    const int count =
        SolveCubic(xCurve.a, xCurve.b, xCurve.c, x0 - x, &roots[0], &roots[1], &roots[2]);
    std::optional<double> param;
    for (int i = 0; i < count; ++i) {
        if (roots[i] >= 0 && roots[i] <= 1) {
            param = roots[i];
            break;
        }
    }
    if (const std::optional<double> polished = PolishMonotoneRoot(xCurve, x, param))
        param = polished;
    if (!param) return x;

    if (u) *u = *param;
    const double y = ToPowerForm(y0, y1, y2, y3).At(*param);
    return y == 0.0 ? x : y;
}

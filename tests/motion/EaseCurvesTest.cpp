// The thirty easing curves against Robert Penner's published equations, written here
// in their original form f(t, b, c, d) with d = 1. The curves were tuned with
// single-precision π, so the reference uses the same π widened to double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "motion/Easing.h"

namespace {

// Holds each easing function to a reference formula over a grid of times and spans. Cases builds
// one table that pairs every function with its reference and its ease type number, binding the
// overshoot, period and amplitude so that all entries share the signature (t, b, c). The same
// table drives the comparison test, the end-point test and the test of EvaluateEaseCurve, which
// picks a curve by number. The other tests pin exact end values and a few worked numbers that a
// shared tolerance would hide.
const double kFloatPi = static_cast<double>(static_cast<float>(M_PI));
// Multiplied in single precision on purpose: the product is about 1.8e-8 above 0.45, and a plain
// 0.45 here would push the in-out elastic reference outside the 1e-12 tolerance.
const double kInOutPeriod = static_cast<double>(0.3f * 1.5f);
// Kept as a name so the formulas retain their duration term, although dividing by it changes
// nothing.
constexpr double d = 1.0;

double PennerOutBounce(double t, double b, double c) {
    t /= d;
    if (t < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) {
        t -= (1.5 / 2.75);
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75)) {
        t -= (2.25 / 2.75);
        return c * (7.5625 * t * t + .9375) + b;
    }
    // The last arc starts at 0.015625 + 0.984375 = 1 and ends at the same height when t is 1, so
    // the curve finishes on b + c.
    t -= (2.625 / 2.75);
    return c * (7.5625 * t * t + .984375) + b;
}
// The out curve run backwards and turned upside down. It is evaluated from a start of 0 and b is
// added once at the end; t = 0.5 with c = 1 gives 1 - 0.765625 = 0.234375.
double PennerInBounce(double t, double b, double c) { return c - PennerOutBounce(d - t, 0, c) + b; }

// Period, amplitude and phase of Penner's elastic curves: an amplitude below the
// change is replaced by the change.
struct PennerElastic {
    double period;
    double amplitude;
    double shift;

    PennerElastic(double c, double p, double a, double defaultPeriod)
        : period(p != 0 ? p : defaultPeriod), amplitude(a) {
        // The test uses the size of c, but the amplitude takes c with its sign, so a falling span
        // swings the other way. In the other branch the amplitude is at least |c|, which keeps the
        // asin argument within -1..1.
        if (amplitude < std::fabs(c)) {
            amplitude = c;
            shift = period / 4;
        } else {
            shift = period / (2 * kFloatPi) * std::asin(c / amplitude);
        }
    }
    // The caller passes t already shifted or doubled as its curve requires; only the phase and the
    // period are applied here.
    double Wave(double t) const { return std::sin((t * d - shift) * (2 * kFloatPi) / period); }
};

using Curve = std::function<double(double, double, double)>;

// std::function lets plain functions and capturing lambdas sit in the same table.
struct CurveCase {
    std::string name;
    int32_t easeType;
    Curve ours;
    Curve reference;
};

// The lambdas capture s, p and a by value because the returned table outlives this call. Every
// entry takes t in 0..1, and the ease types run from 2 to 31 without a gap.
std::vector<CurveCase> Cases(double s, double p, double a) {
    return {
        {"InSine", 2, EaseInSine,
         [](double t, double b, double c) {
             return -c * std::cos(t / d * (kFloatPi / 2)) + c + b;
         }},
        {"OutSine", 3, EaseOutSine,
         [](double t, double b, double c) { return c * std::sin(t / d * (kFloatPi / 2)) + b; }},
        {"InOutSine", 4, EaseInOutSine,
         [](double t, double b, double c) {
             return -c / 2 * (std::cos(kFloatPi * t / d) - 1) + b;
         }},
        {"InQuad", 5, EaseInQuad,
         [](double t, double b, double c) {
             t /= d;
             return c * t * t + b;
         }},
        {"OutQuad", 6, EaseOutQuad,
         [](double t, double b, double c) {
             t /= d;
             return -c * t * (t - 2) + b;
         }},
        {"InOutQuad", 7, EaseInOutQuad,
         [](double t, double b, double c) {
             // Doubling t makes it run from 0 to 2, so the in half covers 0..1 and the out half
             // the rest. For t = 0.75 it becomes 1.5, then 0.5 after the decrement, and the result
             // is 0.875c + b.
             t /= d / 2;
             if (t < 1) return c / 2 * t * t + b;
             --t;
             return -c / 2 * (t * (t - 2) - 1) + b;
         }},
        {"InCubic", 8, EaseInCubic,
         [](double t, double b, double c) {
             t /= d;
             return c * t * t * t + b;
         }},
        {"OutCubic", 9, EaseOutCubic,
         [](double t, double b, double c) {
             // Shifting t to -1..0 turns the in curve into the out curve; the odd power stays
             // negative there, so adding 1 climbs from 0 to 1.
             t = t / d - 1;
             return c * (t * t * t + 1) + b;
         }},
        {"InOutCubic", 10, EaseInOutCubic,
         [](double t, double b, double c) {
             t /= d / 2;
             if (t < 1) return c / 2 * t * t * t + b;
             t -= 2;
             return c / 2 * (t * t * t + 2) + b;
         }},
        {"InQuart", 11, EaseInQuart,
         [](double t, double b, double c) {
             t /= d;
             return c * t * t * t * t + b;
         }},
        {"OutQuart", 12, EaseOutQuart,
         [](double t, double b, double c) {
             t = t / d - 1;
             // An even power is positive on -1..0, so the sign is flipped here, unlike in the
             // cubic and quintic out curves.
             return -c * (t * t * t * t - 1) + b;
         }},
        {"InOutQuart", 13, EaseInOutQuart,
         [](double t, double b, double c) {
             t /= d / 2;
             if (t < 1) return c / 2 * t * t * t * t + b;
             t -= 2;
             return -c / 2 * (t * t * t * t - 2) + b;
         }},
        {"InQuint", 14, EaseInQuint,
         [](double t, double b, double c) {
             t /= d;
             return c * t * t * t * t * t + b;
         }},
        {"OutQuint", 15, EaseOutQuint,
         [](double t, double b, double c) {
             t = t / d - 1;
             return c * (t * t * t * t * t + 1) + b;
         }},
        {"InOutQuint", 16, EaseInOutQuint,
         [](double t, double b, double c) {
             t /= d / 2;
             if (t < 1) return c / 2 * t * t * t * t * t + b;
             t -= 2;
             return c / 2 * (t * t * t * t * t + 2) + b;
         }},
        {"InExpo", 17, EaseInExpo,
         [](double t, double b, double c) {
             // Without the test, t = 0 would give b + c/1024, because 2 to the power -10 is not
             // zero.
             return (t == 0) ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
         }},
        {"OutExpo", 18, EaseOutExpo,
         [](double t, double b, double c) {
             return (t == d) ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
         }},
        {"InOutExpo", 19, EaseInOutExpo,
         [](double t, double b, double c) {
             // Both ends need a test, since each half only approaches its end value.
             if (t == 0) return b;
             if (t == d) return b + c;
             t /= d / 2;
             if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
             --t;
             return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
         }},
        {"InCirc", 20, EaseInCirc,
         [](double t, double b, double c) {
             t /= d;
             // The root stays real because t is within 0..1; a time past the end would make it
             // NaN.
             return -c * (std::sqrt(1 - t * t) - 1) + b;
         }},
        {"OutCirc", 21, EaseOutCirc,
         [](double t, double b, double c) {
             t = t / d - 1;
             return c * std::sqrt(1 - t * t) + b;
         }},
        {"InOutCirc", 22, EaseInOutCirc,
         [](double t, double b, double c) {
             t /= d / 2;
             if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
             t -= 2;
             return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
         }},
        {"InBack", 23, [s](double t, double b, double c) { return EaseInBack(t, b, c, s); },
         [s](double t, double b, double c) {
             t /= d;
             return c * t * t * ((s + 1) * t - s) + b;
         }},
        {"OutBack", 24, [s](double t, double b, double c) { return EaseOutBack(t, b, c, s); },
         [s](double t, double b, double c) {
             t = t / d - 1;
             return c * (t * t * ((s + 1) * t + s) + 1) + b;
         }},
        {"InOutBack", 25, [s](double t, double b, double c) { return EaseInOutBack(t, b, c, s); },
         [s](double t, double b, double c) {
             // Each half spans only half the change, and the larger factor makes up for part of
             // the overshoot that is lost by halving.
             const double k = s * 1.525;
             t /= d / 2;
             if (t < 1) return c / 2 * (t * t * ((k + 1) * t - k)) + b;
             t -= 2;
             return c / 2 * (t * t * ((k + 1) * t + k) + 2) + b;
         }},
        {"InElastic", 26,
         [p, a](double t, double b, double c) { return EaseInElastic(t, b, c, p, a); },
         [p, a](double t, double b, double c) {
             // The ends return early because the decaying wave does not reach them exactly. The
             // shift by 1 comes after both tests, which rely on t running from 0 to 1.
             if (t == 0) return b;
             t /= d;
             if (t == 1) return b + c;
             // The last argument is used only when p is 0.
             const PennerElastic e(c, p, a, d * .3);
             t -= 1;
             return -(e.amplitude * std::pow(2, 10 * t) * e.Wave(t)) + b;
         }},
        {"OutElastic", 27,
         [p, a](double t, double b, double c) { return EaseOutElastic(t, b, c, p, a); },
         [p, a](double t, double b, double c) {
             if (t == 0) return b;
             t /= d;
             if (t == 1) return b + c;
             const PennerElastic e(c, p, a, d * .3);
             // Here t is not shifted: the wave is largest near the start and fades out around b +
             // c.
             return e.amplitude * std::pow(2, -10 * t) * e.Wave(t) + c + b;
         }},
        {"InOutElastic", 28,
         [p, a](double t, double b, double c) { return EaseInOutElastic(t, b, c, p, a); },
         [p, a](double t, double b, double c) {
             if (t == 0) return b;
             t /= d / 2;
             // t has been doubled, so the end is 2 and not 1. After the shift below, negative
             // values belong to the in half.
             if (t == 2) return b + c;
             const PennerElastic e(c, p, a, d * kInOutPeriod);
             t -= 1;
             if (t < 0) return -.5 * (e.amplitude * std::pow(2, 10 * t) * e.Wave(t)) + b;
             return e.amplitude * std::pow(2, -10 * t) * e.Wave(t) * .5 + c + b;
         }},
        {"InBounce", 29, EaseInBounce, PennerInBounce},
        {"OutBounce", 30, EaseOutBounce, PennerOutBounce},
        {"InOutBounce", 31, EaseInOutBounce,
         [](double t, double b, double c) {
             // Each half runs a complete bounce at double speed and half height: t = 0.25 gives
             // half of the in bounce at 0.5, 0.1171875c + b.
             if (t < d / 2) return PennerInBounce(t * 2, 0, c) * .5 + b;
             return PennerOutBounce(t * 2 - d, 0, c) * .5 + c * .5 + b;
         }},
    };
}

// Spans as the evaluator passes them (start b, change c) and one whose change exceeds
// the elastic amplitude, which switches the elastic curves to their other shape.
struct Span {
    double b;
    double c;
};
// Includes a falling span and one that starts below zero. Only the change of 2.0 exceeds the
// evaluator's amplitude of 1.0, so removing that span would leave the quarter-period branch of
// PennerElastic untested.
constexpr Span kSpans[] = {{0.0, 1.0}, {0.4, 0.1}, {0.25, 0.5}, {0.7, -0.3}, {-1.0, 2.0}};

std::vector<double> TimeGrid() {
    std::vector<double> grid;
    // Dividing each index, rather than adding up steps, makes the last point exactly 1, which the
    // early returns for the end compare against.
    for (int i = 0; i <= 40; ++i) grid.push_back(i / 40.0);
    grid.push_back(0.3);
    // The join of the first two bounce arcs, where the strict comparison sends t to the second.
    grid.push_back(1.0 / 2.75);
    return grid;
}

TEST(EaseCurves, MatchPublishedEquations) {
    struct Shape {
        double overshoot, period, amplitude;
    };
    // The second row's amplitude of 2.5 is above every change in kSpans, so it tests the asin
    // branch throughout.
    const Shape shapes[] = {
        {kEaseBackOvershoot, kEaseElasticPeriod, kEaseElasticAmplitude},  // the evaluator's
        {3.0, 0.0, 2.5},  // period 0 selects the default periods
    };
    for (const Shape& shape : shapes) {
        // The table is rebuilt for each shape, because the parameters are bound into its lambdas.
        for (const CurveCase& curve : Cases(shape.overshoot, shape.period, shape.amplitude)) {
            for (const Span& span : kSpans) {
                for (double t : TimeGrid()) {
                    EXPECT_NEAR(curve.ours(t, span.b, span.c), curve.reference(t, span.b, span.c),
                                1e-12)
                        << curve.name << " t=" << t << " b=" << span.b << " c=" << span.c
                        << " s=" << shape.overshoot << " p=" << shape.period;
                }
            }
        }
    }
}

TEST(EaseCurves, StartAtBAndEndAtBPlusC) {
    // Single-precision π leaves cos(π/2) at -4.4e-8, so the in-sine curve ends that share
    // of c past b + c; every other curve ends within rounding.
    for (const CurveCase& curve :
         Cases(kEaseBackOvershoot, kEaseElasticPeriod, kEaseElasticAmplitude)) {
        for (const Span& span : kSpans) {
            EXPECT_NEAR(curve.ours(0.0, span.b, span.c), span.b, 1e-12) << curve.name;
            // The in-sine error grows with the change: 2.0 * 4.4e-8 is 8.8e-8, just inside the
            // limit. A span with a change above about 2.2 would need a wider tolerance.
            EXPECT_NEAR(curve.ours(1.0, span.b, span.c), span.b + span.c, 1e-7) << curve.name;
        }
    }
}

TEST(EaseCurves, ExpoAndElasticEndsAreExact) {
    for (const Span& span : kSpans) {
        const double b = span.b, c = span.c;
        EXPECT_EQ(EaseInExpo(0, b, c), b);
        EXPECT_EQ(EaseOutExpo(1, b, c), b + c);
        EXPECT_EQ(EaseInOutExpo(0, b, c), b);
        EXPECT_EQ(EaseInOutExpo(1, b, c), b + c);
        // The three functions share one signature, which lets a single loop variable hold each of
        // them.
        for (auto elastic : {EaseInElastic, EaseOutElastic, EaseInOutElastic}) {
            EXPECT_EQ(elastic(0, b, c, kEaseElasticPeriod, kEaseElasticAmplitude), b);
            EXPECT_EQ(elastic(1, b, c, kEaseElasticPeriod, kEaseElasticAmplitude), b + c);
        }
    }
}

TEST(EaseCurves, BackOvershootsBeforeTheStart) {
    // With b = 0 and c = 1 the curve is 0.09 * (0.3 - 0.7s) at t = 0.3, which is below the start
    // whenever s is above 3/7.
    EXPECT_NEAR(EaseInBack(0.3, 0, 1, kEaseBackOvershoot), -0.080199540, 1e-9);
}

TEST(EaseCurves, OutBounceLandsExactlyOnTheEnd) {
    for (const Span& span : kSpans) EXPECT_EQ(EaseOutBounce(1, span.b, span.c), span.b + span.c);
}

TEST(EaseCurves, ElasticSwingsFarOutsideAShortSpan) {
    // A span from 0.4 to 0.5 with the evaluator's absolute amplitude 1.0.
    EXPECT_NEAR(EaseInElastic(0.9, 0.4, 0.1, kEaseElasticPeriod, kEaseElasticAmplitude), 0.8378,
                5e-5);
    // By t = 0.5 the envelope is 2 to the power -5, about 0.031, and the swing dips to 0.3695,
    // below the start at 0.4.
    EXPECT_NEAR(EaseInElastic(0.5, 0.4, 0.1, kEaseElasticPeriod, kEaseElasticAmplitude), 0.3695,
                5e-5);
}

TEST(EaseCurves, DispatchSelectsTheCurveOfEachEaseType) {
    for (const CurveCase& curve :
         Cases(kEaseBackOvershoot, kEaseElasticPeriod, kEaseElasticAmplitude)) {
        for (double t : {0.0, 0.2, 0.5, 0.85, 1.0}) {
            const std::optional<double> eased = EvaluateEaseCurve(curve.easeType, t, 0.4, 0.1);
            // Stops the test on a missing curve, since the next line dereferences the optional.
            ASSERT_TRUE(eased.has_value()) << curve.name;
            EXPECT_NEAR(*eased, curve.reference(t, 0.4, 0.1), 1e-12) << curve.name << " t=" << t;
        }
    }
}

TEST(EaseCurves, DispatchHasNoCurveOutsideTheCurveTypes) {
    // 1 and 32 are the direct neighbours of the valid range 2 to 31, and the int32 extremes catch
    // a range check whose arithmetic overflows.
    for (int32_t easeType : {0, 1, 32, 33, 34, 35, 36, 1000, -1, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(EvaluateEaseCurve(easeType, 0.5, 0.0, 1.0).has_value()) << easeType;
}

}  // namespace

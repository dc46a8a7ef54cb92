// Texts and values of every attribute kind, worked out from the printf, atol, strtoul and atof
// rules the state document follows. Shared by the plain run and the decimal-comma locale run.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "xml/AttributeText.h"

namespace attribute_tables {

// One row for the writing direction: formatting the value must give exactly this text.
template <typename T>
struct Written {
    T value;
    const char* text;
};

// One row for the reading direction, with the text first. It is separate from Written because many
// texts that are accepted, such as "12abc", would not be written.
template <typename T>
struct Read {
    const char* text;
    T value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

inline const Written<int> kIntWritten[] = {
    {255, "255"}, {0, "0"}, {-1, "-1"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
// The largest value must come out as 4294967295; a path through a signed int would print -1.
inline const Written<unsigned> kUnsignedWritten[] = {
    {16777215u, "16777215"}, {0u, "0"}, {4294967295u, "4294967295"}};
inline const Written<bool> kBoolWritten[] = {{true, "true"}, {false, "false"}};
// Doubles carry up to 16 significant digits with trailing zeros dropped: 123456789012345678 has 18
// digits and becomes 1.234567890123457e+17, while 0.1 stays 0.1. A NaN loses its sign in the text,
// so both NaN rows expect "nan".
inline const Written<double> kDoubleWritten[] = {{0.1, "0.1"},
                                                 {1.0 / 3.0, "0.3333333333333333"},
                                                 {2.5, "2.5"},
                                                 {-0.75, "-0.75"},
                                                 {1e300, "1e+300"},
                                                 {1e-7, "1e-07"},
                                                 {123456789012345678.0, "1.234567890123457e+17"},
                                                 {kInf, "inf"},
                                                 {-kInf, "-inf"},
                                                 {std::nan(""), "nan"},
                                                 {-std::nan(""), "nan"}};
// Floats have six fixed decimals and no exponent in these rows: 3 becomes "3.000000", and
// 0.1234567 is rounded to "0.123457".
inline const Written<float> kFloatWritten[] = {
    {0.8f, "0.800000"}, {3.0f, "3.000000"}, {0.1234567f, "0.123457"}, {-0.5f, "-0.500000"},
    {kInfF, "inf"},     {-kInfF, "-inf"},   {std::nanf(""), "nan"}};

// A leading # switches to hexadecimal, and reading stops at the first character that does not fit:
// "#fg" gives 15, "1e3" gives 1. The two forms overflow differently. Decimal is held at the int
// limits, so "4294967295" gives INT_MAX, whereas hexadecimal is held at ffffffff and then taken as
// an int, so both "#ffffffff" and "#100000000" give -1.
inline const Read<int> kIntRead[] = {{"#FF", 255},
                                     {"#ffffffff", -1},
                                     {"#", 0},
                                     {"12abc", 12},
                                     {"abc", 0},
                                     {"", 0},
                                     {"-17", -17},
                                     {"  +42", 42},
                                     {"\t\n-5", -5},
                                     {"--1", 0},
                                     {"1e3", 1},
                                     {"2147483647", INT_MAX},
                                     {"2147483648", INT_MAX},
                                     {"4294967295", INT_MAX},
                                     {"-2147483649", INT_MIN},
                                     {"#100000000", -1},
                                     {"#0x1f", 31},
                                     {"#0X1F", 31},
                                     {"# 1f", 31},
                                     {"#-1", -1},
                                     {"#fg", 15},
                                     {"#0x", 0},
                                     {"99999999999999999999", INT_MAX}};
// Positive overflow is held at 4294967295, and "-1" wraps round to that same value. A negative
// number below INT_MIN is held there first: "-2147483649" gives 2147483648, the bit pattern of
// INT_MIN, where plain wrapping would give 2147483647.
inline const Read<unsigned> kUnsignedRead[] = {{"16777215", 16777215u},
                                               {"4294967295", 4294967295u},
                                               {"4294967296", 4294967295u},
                                               {"2147483648", 2147483648u},
                                               {"-1", 4294967295u},
                                               {"#ffffffff", 4294967295u},
                                               {"#100000000", 4294967295u},
                                               {"#FF", 255u},
                                               {"#0x1f", 31u},
                                               {"#", 0u},
                                               {"12abc", 12u},
                                               {"abc", 0u},
                                               {"", 0u},
                                               {"-2147483649", 2147483648u}};
// Only the whole word true counts, in upper or lower case. Surrounding spaces are not trimmed, and
// "1" reads as false.
inline const Read<bool> kBoolRead[] = {
    {"true", true},   {"TRUE", true},   {"True", true}, {"tRuE", true}, {"1", false},
    {" true", false}, {"true ", false}, {"yes", false}, {"", false},    {"false", false}};
// The decimal sign is the point in every locale, so "0,5" stops at the comma and gives 0. Overflow
// gives an infinity with the text's sign, and underflow gives 0. A second sign makes the text no
// number at all, hence 0 for "-+1".
inline const Read<double> kDoubleRead[] = {{"0.1", 0.1},
                                           {"0.3333333333333333", 1.0 / 3.0},
                                           {"  -2.5e3", -2500.0},
                                           {"+1.5", 1.5},
                                           {"3.5abc", 3.5},
                                           {"0,5", 0.0},
                                           {".5", 0.5},
                                           {"abc", 0.0},
                                           {"", 0.0},
                                           {"--1", 0.0},
                                           {"-+1", 0.0},
                                           {"1e999", kInf},
                                           {"-1e999", -kInf},
                                           {"1e-999", 0.0},
                                           {"0.00001e-400", 0.0},
                                           {"inf", kInf},
                                           {"-inf", -kInf},
                                           {"Infinity", kInf}};
// "1.00000005960464477550" lies just above the midpoint between 1 and the next float, and
// as a double it is that midpoint, which rounds to even: 1.
inline const Read<float> kFloatRead[] = {{"0.800000", 0.8f},
                                         {"3.000000", 3.0f},
                                         {"0.123457", 0.123457f},
                                         {"1.00000005960464477550", 1.0f},
                                         {"1e39", kInfF},
                                         {"-1e39", -kInfF},
                                         {"3.4028235e38", std::numeric_limits<float>::max()},
                                         {"x", 0.0f}};

// NaN is unequal even to itself, so an expected NaN is checked with isnan instead. Everything else
// must match exactly, without a tolerance; the text is there to identify the failing row.
template <typename T>
void ExpectSame(T expected, T actual, const char* text) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << text;
            return;
        }
    }
    EXPECT_EQ(expected, actual) << '"' << text << '"';
}

// The row type T selects the FormatText call, and N is deduced from the array, so added rows are
// checked without further changes.
template <typename T, size_t N>
void CheckWritten(const Written<T> (&table)[N]) {
    for (const auto& row : table) EXPECT_EQ(row.text, xml::FormatText(row.value).view());
}

template <typename T, size_t N>
void CheckRead(const Read<T> (&table)[N]) {
    for (const auto& row : table) {
        T value{};
        // The type of value decides which rules apply: "4294967295" is INT_MAX for an int but
        // itself for an unsigned.
        xml::ParseText(row.text, &value);
        ExpectSame(row.value, value, row.text);
    }
}

// The non-finite texts read back as the values written.
template <typename T, size_t N>
void CheckNonFiniteRoundTrip(const Written<T> (&table)[N]) {
    for (const auto& row : table) {
        // Finite rows are left out because their text may be rounded: 0.1234567f is written as
        // "0.123457", which reads back as a different float.
        if (std::isfinite(row.value)) continue;
        T value{};
        xml::ParseText(row.text, &value);
        ExpectSame(row.value, value, row.text);
        // The sign of a NaN is not compared, since a negative one is written as "nan" too.
        if (!std::isnan(row.value)) {
            EXPECT_EQ(std::signbit(row.value), std::signbit(value));
        }
    }
}

// The one entry point for both locale runs: a new table is checked only once it is added here. The
// round trip covers just double and float, the kinds that can hold infinities and NaN.
inline void CheckEveryTable() {
    CheckWritten(kIntWritten);
    CheckWritten(kUnsignedWritten);
    CheckWritten(kBoolWritten);
    CheckWritten(kDoubleWritten);
    CheckWritten(kFloatWritten);
    CheckRead(kIntRead);
    CheckRead(kUnsignedRead);
    CheckRead(kBoolRead);
    CheckRead(kDoubleRead);
    CheckRead(kFloatRead);
    CheckNonFiniteRoundTrip(kDoubleWritten);
    CheckNonFiniteRoundTrip(kFloatWritten);
}

}  // namespace attribute_tables

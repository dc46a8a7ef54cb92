// How each kind of value of the state document is spelt as attribute text. The writers give
// the texts of printf's "%d", "%u", "%.16g" and "%.6f" and the readers follow atol, strtoul
// after '#', and atof, yet neither depends on the locale: a decimal-comma LC_NUMERIC would
// otherwise write "0,800000" and read it back as 0.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace xml {

// The longest numeric text a reader accepts, in bytes.
constexpr size_t kMaxNumberText = 255;

// A formatted value, NUL-terminated.
class NumberText {
public:
    const char* c_str() const { return chars_.data(); }
    std::string_view view() const { return {chars_.data(), length_}; }

private:
    friend class NumberTextBuilder;
    // "%.6f" of the largest float needs 47 characters.
    std::array<char, 64> chars_{};
    size_t length_ = 0;
};

NumberText FormatText(int value);       // "%d"
NumberText FormatText(unsigned value);  // "%u"
NumberText FormatText(bool value);      // "true" or "false"
NumberText FormatText(double value);    // "%.16g"; nan, inf and -inf for the rest
NumberText FormatText(float value);     // "%.6f" of the value widened to double

// Decimal as atol reads it, or after a leading '#' hexadecimal as strtoul reads it. A decimal
// value beyond the int range gives its nearest end; a hexadecimal one beyond 32 bits gives
// all bits set, and a negative one the two's complement of its magnitude.
void ParseText(std::string_view text, int* value);
// As the int reader, but a decimal value of 2^31 or more keeps its value up to 2^32 - 1 (and
// gives that beyond), so that every "%u" text reads back; negative texts keep their bits.
void ParseText(std::string_view text, unsigned* value);
// True exactly for "true" in any letter case.
void ParseText(std::string_view text, bool* value);
// As atof reads it: leading white space, a sign, digits with '.', an exponent; nan and inf
// too. No number gives 0.
void ParseText(std::string_view text, double* value);
// Read as a double, then rounded to the nearest float.
void ParseText(std::string_view text, float* value);

}  // namespace xml

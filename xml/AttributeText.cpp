// std::to_chars and std::from_chars behave as printf and strtod do in the "C" locale, which
// is what makes the texts independent of LC_NUMERIC. The integer readers are written out here
// because the C ones depend on the width of long and on errno.
#include "xml/AttributeText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace xml {

class NumberTextBuilder {
public:
    template <typename... Args>
    static NumberText ToChars(Args... args) {
        NumberText text;
        char* const first = text.chars_.data();
        const auto result = std::to_chars(first, first + text.chars_.size() - 1, args...);
        text.length_ = static_cast<size_t>(result.ptr - first);
        // A NaN's sign bit would show as "-nan", which no reader needs.
        if (text.view() == "-nan") return Literal("nan");
        return text;
    }

    static NumberText Literal(std::string_view literal) {
        NumberText text;
        literal.copy(text.chars_.data(), literal.size());
        text.length_ = literal.size();
        return text;
    }
};

namespace {

// The white space of the C locale's isspace, which atol, strtoul and atof skip.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Leading white space and an optional sign, as the C conversions accept them.
std::string_view SkipSpaceAndSign(std::string_view text, bool* negative) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    *negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return text;
}

// Any magnitude past 32 bits only needs to be known as too large.
constexpr uint64_t kSaturated = uint64_t{1} << 40;

uint64_t ReadDigits(std::string_view text, int base) {
    uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base) break;
        magnitude = std::min(magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit),
                             kSaturated);
    }
    return magnitude;
}

// The 32 bits both integer readers store; `unsignedRange` lifts the upper clamp of decimal
// texts from INT_MAX to UINT32_MAX.
uint32_t ReadInteger(std::string_view text, bool unsignedRange) {
    bool negative = false;
    if (!text.empty() && text.front() == '#') {
        std::string_view rest = SkipSpaceAndSign(text.substr(1), &negative);
        if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
            rest.remove_prefix(2);
        const uint64_t magnitude = ReadDigits(rest, 16);
        if (magnitude > UINT32_MAX) return UINT32_MAX;
        const auto bits = static_cast<uint32_t>(magnitude);
        return negative ? 0u - bits : bits;
    }
    const uint64_t magnitude = ReadDigits(SkipSpaceAndSign(text, &negative), 10);
    if (negative) {
        const int64_t signedValue =
            -static_cast<int64_t>(std::min<uint64_t>(magnitude, uint64_t{1} << 31));
        return static_cast<uint32_t>(static_cast<int32_t>(signedValue));
    }
    return static_cast<uint32_t>(
        std::min<uint64_t>(magnitude, unsignedRange ? UINT32_MAX : INT32_MAX));
}

// The decimal exponent of a number's leading digit ("120" gives 2, "0.05e-3" gives -5): what
// tells a value too large for a double from one too small, as from_chars reports both alike.
int64_t LeadingExponent(std::string_view number) {
    const size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const int64_t leading = first < point ? static_cast<int64_t>(point - first - 1)
                                          : -static_cast<int64_t>(first - point);
    bool negative = false;
    const std::string_view digits =
        SkipSpaceAndSign(number.substr(std::min(e + 1, number.size())), &negative);
    const auto exponent = static_cast<int64_t>(ReadDigits(digits, 10));
    return leading + (negative ? -exponent : exponent);
}

}  // namespace

NumberText FormatText(int value) { return NumberTextBuilder::ToChars(value); }
NumberText FormatText(unsigned value) { return NumberTextBuilder::ToChars(value); }
NumberText FormatText(bool value) { return NumberTextBuilder::Literal(value ? "true" : "false"); }
NumberText FormatText(double value) {
    return NumberTextBuilder::ToChars(value, std::chars_format::general, 16);
}
NumberText FormatText(float value) {
    return NumberTextBuilder::ToChars(static_cast<double>(value), std::chars_format::fixed, 6);
}

void ParseText(std::string_view text, int* value) {
    *value = static_cast<int>(ReadInteger(text, false));
}

void ParseText(std::string_view text, unsigned* value) { *value = ReadInteger(text, true); }

void ParseText(std::string_view text, bool* value) {
    constexpr std::string_view kTrue = "true";
    bool equal = text.size() == kTrue.size();
    for (size_t i = 0; equal && i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        equal = c == kTrue[i];
    }
    *value = equal;
}

void ParseText(std::string_view text, double* value) {
    bool negative = false;
    const std::string_view number = SkipSpaceAndSign(text, &negative);
    double parsed = 0.0;
    // from_chars takes a '-' of its own, which after the sign would accept "--1".
    if (!number.empty() && number.front() != '-' && number.front() != '+') {
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), parsed);
        if (error == std::errc::invalid_argument) {
            parsed = 0.0;
        } else if (error == std::errc::result_out_of_range) {
            const auto matched = static_cast<size_t>(end - number.data());
            parsed = LeadingExponent(number.substr(0, matched)) < 0 ? 0.0 : HUGE_VAL;
        }
    }
    *value = negative ? -parsed : parsed;
}

void ParseText(std::string_view text, float* value) {
    double wide = 0.0;
    ParseText(text, &wide);
    *value = static_cast<float>(wide);
}

}  // namespace xml

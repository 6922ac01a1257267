/*
 * Reads and writes decimal numbers for profile attributes. One template parses both wide and
 * UTF-16 text into a clamped 32-bit value, and format_decimal builds the digits backwards in a
 * fixed buffer.
 */
#include "profile/decimal_text.h"

#include <algorithm>
#include <limits>

namespace zd30::profile {
namespace {

// The white space that number parsing skips: space, tab, line ends, vertical tab, form feed.
template <typename Char>
bool is_space(Char c) {
    return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

template <typename Char>
int32_t parse_decimal_of(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == Char('-') || text[i] == Char('+')))
        negative = text[i++] == Char('-');
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // One past INT32_MAX, so that "-2147483648" keeps its full magnitude and its negation still
    // fits.
    constexpr int64_t kMagnitudeLimit = kMax + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
        // Once the limit is reached, further digits are read but not added, so the 64-bit sum
        // never overflows: "99999999999" stops at 9999999999 and is then cut to the limit.
        if (magnitude < kMagnitudeLimit) magnitude = magnitude * 10 + (text[i] - Char('0'));
    }
    magnitude =
        std::min(magnitude, kMagnitudeLimit);  // held at the limit however many digits follow
    if (negative) return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, kMax));
}

}  // namespace

int32_t parse_decimal(std::wstring_view text) { return parse_decimal_of(text); }
int32_t parse_decimal(std::u16string_view text) { return parse_decimal_of(text); }

std::wstring format_decimal(int32_t value) {
    wchar_t digits[12];
    wchar_t* end = digits + 12;
    wchar_t* p = end;
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = L'-';
    return std::wstring(p, end);
}

}  // namespace zd30::profile

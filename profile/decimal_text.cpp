#include "profile/decimal_text.h"

#include <algorithm>
#include <limits>

namespace zd30::profile {
namespace {

// The white space that number parsing skips: space, tab, line ends, vertical tab, form feed.
bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace

int32_t ParseDecimal(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMagnitudeLimit = kMax + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - L'0'), kMagnitudeLimit);
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, kMax));
}

std::wstring FormatDecimal(int32_t value) {
    wchar_t digits[12];
    wchar_t* end = digits + 12;
    wchar_t* p = end;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = L'-';
    return std::wstring(p, end);
}

}  // namespace zd30::profile

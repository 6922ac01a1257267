#pragma once
// Numbers as profile attributes hold them.

#include <cstdint>
#include <string>
#include <string_view>

namespace zd30::profile {

// Reads a signed 32-bit number the way profiles are read: leading white space
// skipped, an optional sign, then the decimal digits up to the first other
// character. No digits gives 0; a value beyond the 32-bit range is held at
// the nearest limit.
int32_t parse_decimal(std::wstring_view text);
int32_t parse_decimal(std::u16string_view text);

// "%d" of `value`.
std::wstring format_decimal(int32_t value);

}  // namespace zd30::profile

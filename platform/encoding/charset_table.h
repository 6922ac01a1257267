#pragma once
// Names of byte encodings as documents declare them, mapped to the numbered
// code pages that the rest of the program speaks of, and to the name iconv
// knows the encoding by.

#include <optional>
#include <string>
#include <string_view>

namespace zd30::encoding {

// Code pages the converters treat themselves instead of handing to iconv.
inline constexpr int kCodePageUtf16Le = 1200;
inline constexpr int kCodePageUtf16Be = 1201;
inline constexpr int kCodePageUtf7 = 65000;
inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageUtf32Le = 65005;
// Not a real code page: a charset that iconv knows but the table does not.
inline constexpr int kCodePageIconvOnly = -1;

// Names longer than this are never looked up.
inline constexpr std::size_t kMaxCharsetNameLength = 99;

struct Charset {
    int code_page = kCodePageIconvOnly;
    std::string iconv_name;  // name to open an iconv converter with
};

// Looks up a charset name without regard to ASCII case: first in the table of
// well-known names and aliases, then among the names iconv accepts. Returns
// nothing for an empty name, a name of 100 or more characters, or a name
// neither knows.
std::optional<Charset> lookup_charset(std::string_view name);

// The code set of the user's locale (from the environment, whatever the
// process's current locale is), standing in for the system's ANSI code page.
// Never empty.
Charset locale_charset();

}  // namespace zd30::encoding

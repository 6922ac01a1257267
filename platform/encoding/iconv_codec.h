#pragma once
// Conversions between wide strings and any code set iconv knows.

#include <string>
#include <string_view>

namespace zd30::encoding {

// Outcome of a conversion.
struct ConversionResult {
    bool ok = false;     // false: the converter could not be opened (out holds nothing)
    bool lossy = false;  // some input could not be represented and became "?"
    std::string error;   // why the converter could not be opened
};

// What an input byte that the code set does not define becomes.
enum class UndefinedByte {
    kQuestionMark,  // "?"; an incomplete sequence at the end becomes one "?"
    kLatin1,        // the Latin-1 character of that byte, every byte on its own
};

// Converts bytes in `code_set` to wide characters, replacing `out`. A byte
// sequence the code set does not define becomes what `undefined` says, one
// character per byte, and marks the result lossy.
ConversionResult iconv_to_wide(std::string_view bytes, const std::string& code_set,
                               std::wstring& out,
                               UndefinedByte undefined = UndefinedByte::kQuestionMark);

// Converts wide characters to `code_set`, replacing `out`. A character that the
// code set lacks becomes "?" and marks the result lossy.
ConversionResult iconv_from_wide(std::wstring_view text, const std::string& code_set,
                                 std::string& out);

}  // namespace zd30::encoding

#pragma once
// Wide texts of the model as UTF-8 for the terminal.

#include <string>
#include <string_view>

namespace zd30::cli {

// UTF-8 of a wide text (UTF-32 on Linux); a value that is no Unicode scalar
// becomes U+FFFD.
std::string to_utf8(std::wstring_view text);

}  // namespace zd30::cli

#pragma once
// Finding the encoding a document names for itself.

#include <string>
#include <string_view>

namespace zd30::profile {

// How many leading bytes (on reading) or characters (on writing) are searched.
inline constexpr std::size_t kEncodingSearchLength = 1024;

// The encoding that the start of a document declares: the "encoding"
// attribute of an "xml" processing instruction at the very start, or, in an
// HTML document, the charset in the "content" of a "meta" element whose
// "http-equiv" is "Content-Type" (searched up to the end of "head"). Empty
// when nothing is declared.
std::wstring declared_encoding(std::u16string_view prefix);

// The ASCII form of an encoding name; empty when it holds anything else.
std::string ascii_name(std::wstring_view name);

}  // namespace zd30::profile

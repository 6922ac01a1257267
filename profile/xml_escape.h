#pragma once
// Escaping of values written into a document and unescaping of values read
// back.

#include <string>
#include <string_view>

namespace zd30::profile {

// Appends `value` to `out` as an attribute value: "&", "<", ">", the
// quotation mark and the apostrophe become entity references; every "&" is
// escaped, also one that already starts a reference. Into UTF-16 output,
// characters above U+FFFF go as surrogate pairs (a value that is no Unicode
// scalar becomes "?").
void append_escaped_attribute(std::wstring_view value, std::wstring& out);
void append_escaped_attribute(std::wstring_view value, std::u16string& out);

// Appends `value` to `out` as element text: only "&", "<" and ">" escaped.
void append_escaped_text(std::wstring_view value, std::wstring& out);
void append_escaped_text(std::wstring_view value, std::u16string& out);

// Resolves the references of an attribute value: "&#N;", "&#xH;" and the
// entity names (see lookup_entity), each with at most 9 ASCII characters
// between "&" and ";". A reference that is not closed in time, holds a
// non-ASCII character, names nothing known or gives 0, a surrogate or a value
// above U+10FFFF is kept as written. UTF-16 input has its surrogate pairs
// joined (a lone surrogate becomes "?").
std::wstring unescape(std::wstring_view value);
std::wstring unescape(std::u16string_view value);

}  // namespace zd30::profile

#pragma once
// Character classes of the markup and the scanning of tag names and
// attributes, shared by the parser, the cursor and encoding detection.

#include <cstddef>
#include <string_view>

namespace zd30::profile {

inline bool IsXmlWhite(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

// A start tag begins with "<" and one of these: a letter, "_", ":" or any
// character above the grave accent.
inline bool IsNameStartChar(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' || static_cast<unsigned long>(c) > 0x60;
}

// Characters that end a tag name.
inline bool IsTagNameEnd(wchar_t c) {
    switch (c) {
        case L'!': case L'"': case L'\'': case L'/': case L';': case L'<':
        case L'=': case L'>': case L'?': case L'\\':
            return true;
        default:
            return IsXmlWhite(c);
    }
}

// Characters that end an attribute name.
inline bool IsAttributeNameEnd(wchar_t c) {
    return IsXmlWhite(c) || c == L'/' || c == L'=' || c == L'>' || c == L'?';
}

inline wchar_t FoldAsciiCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Compares two names exactly, or without regard to ASCII case.
bool NamesEqual(std::wstring_view a, std::wstring_view b, bool ignore_case);

// Length of the tag name that starts at `from` and ends at a tag-name end
// character or at `limit`.
std::size_t TagNameLength(std::wstring_view text, std::size_t from, std::size_t limit);

// Where one attribute of a tag lies.
struct AttributeSpan {
    bool found = false;
    std::size_t name_end = 0;
    bool has_value = false;     // "name=value"; false for a bare name
    std::size_t raw_begin = 0;  // the value with its quotes
    std::size_t raw_end = 0;
    std::size_t value_begin = 0;  // the value without quotes
    std::size_t value_end = 0;
    std::size_t last_end = 0;   // end of the last attribute (or `begin` when there is none)
};

// Looks for attribute `name` among the attributes that follow the tag name in
// text[begin, end) (`end` just past the tag's ">" or its end). `last_end` is
// filled in either way.
AttributeSpan FindAttribute(std::wstring_view text, std::size_t begin, std::size_t end, std::wstring_view name,
                            bool ignore_case);

}  // namespace zd30::profile

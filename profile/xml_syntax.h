#pragma once
// Character classes of the markup and the scanning of tag names and
// attributes, shared by the parser, the cursor and encoding detection.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zd30::profile {

inline bool IsXmlWhite(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

// A start tag begins with "<" and one of these: a letter, "_", ":" or any
// character above the grave accent.
inline bool IsNameStartChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || static_cast<unsigned long>(c) > 0x60;
}

// Characters that end a tag name.
inline bool IsTagNameEnd(char16_t c) {
    switch (c) {
        case u'!': case u'"': case u'\'': case u'/': case u';': case u'<':
        case u'=': case u'>': case u'?': case u'\\':
            return true;
        default:
            return IsXmlWhite(c);
    }
}

// Characters that end an attribute name.
inline bool IsAttributeNameEnd(char16_t c) {
    return IsXmlWhite(c) || c == u'/' || c == u'=' || c == u'>' || c == u'?';
}

inline char16_t FoldAsciiCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Compares two names exactly, or without regard to ASCII case.
inline bool NamesEqual(std::u16string_view a, std::u16string_view b, bool ignore_case) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (!ignore_case || FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))) return false;
    }
    return true;
}

// Offset of the first unit in data[from, end) that equals `a`, `b` or `c`
// (repeat one to look for fewer); `end` when there is none. Looks at eight
// units at a time where the processor allows.
std::size_t FindAnyOf(const char16_t* data, std::size_t from, std::size_t end, char16_t a, char16_t b, char16_t c);

// Bit j set when data[j] (j < 8) is ">", a quotation mark or an apostrophe:
// the units that decide where a tag ends. Reads exactly eight units.
uint32_t TagEndCandidates8(const char16_t* data);

// Length of the tag name that starts at `from` and ends at a tag-name end
// character or at `limit`.
std::size_t TagNameLength(std::u16string_view text, std::size_t from, std::size_t limit);

// Where one attribute of a tag lies.
struct AttributeSpan {
    // Offsets into the text (32-bit, as everywhere in a document's index).
    uint32_t name_begin = 0;
    uint32_t name_end = 0;
    uint32_t raw_begin = 0;    // the value with its quotes
    uint32_t raw_end = 0;
    uint32_t value_begin = 0;  // the value without quotes
    uint32_t value_end = 0;
    uint32_t last_end = 0;     // end of the last attribute (or `begin` when there is none)
    bool found = false;
    bool has_value = false;    // "name=value"; false for a bare name
};

// Looks for attribute `name` among the attributes that follow the tag name in
// text[begin, end) (`end` just past the tag's ">" or its end). `last_end` is
// filled in either way.
AttributeSpan FindAttribute(std::u16string_view text, std::size_t begin, std::size_t end, std::u16string_view name,
                            bool ignore_case);

// Every attribute of text[begin, end), in order, into `out` (replacing its
// content; `found` is set on each).
void ScanAttributes(std::u16string_view text, std::size_t begin, std::size_t end, std::vector<AttributeSpan>& out);

}  // namespace zd30::profile

#pragma once
// Character classes of the markup and the scanning of tag names and
// attributes, shared by the parser, the cursor and encoding detection.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zd30::profile {

// Tab, line feed, carriage return or space (one bit test).
inline bool is_xml_white(char16_t c) {
    constexpr uint64_t kWhiteBits = (uint64_t{1} << u'\t') | (uint64_t{1} << u'\n') |
                                    (uint64_t{1} << u'\r') | (uint64_t{1} << u' ');
    return c <= u' ' && ((kWhiteBits >> c) & 1) != 0;
}

// A start tag begins with "<" and one of these: a letter, "_", ":" or any
// character above the grave accent.
inline bool is_name_start_char(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' ||
           static_cast<unsigned long>(c) > 0x60;
}

// Characters that end a tag name.
inline bool is_tag_name_end(char16_t c) {
    switch (c) {
        case u'!':
        case u'"':
        case u'\'':
        case u'/':
        case u';':
        case u'<':
        case u'=':
        case u'>':
        case u'?':
        case u'\\': return true;
        default: return is_xml_white(c);
    }
}

// Characters that end an attribute name.
inline bool is_attribute_name_end(char16_t c) {
    return is_xml_white(c) || c == u'/' || c == u'=' || c == u'>' || c == u'?';
}

inline char16_t fold_ascii_case(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Whether a[0, n) and b[0, n) hold the same units. Names are short: four
// units are compared at a time, inline rather than through a library call.
inline bool same_units(const char16_t* a, const char16_t* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Compares two names exactly, or without regard to ASCII case.
inline bool names_equal(std::u16string_view a, std::u16string_view b, bool ignore_case) {
    if (a.size() != b.size()) return false;
    if (!ignore_case) return same_units(a.data(), b.data(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (!ignore_case || fold_ascii_case(a[i]) != fold_ascii_case(b[i])))
            return false;
    }
    return true;
}

// Offset of the first unit in data[from, end) that equals `a`, `b` or `c`
// (repeat one to look for fewer); `end` when there is none. Looks at eight
// units at a time where the processor allows.
std::size_t find_any_of(const char16_t* data, std::size_t from, std::size_t end, char16_t a,
                        char16_t b, char16_t c);

// Length of the tag name that starts at `from` and ends at a tag-name end
// character or at `limit`.
std::size_t tag_name_length(std::u16string_view text, std::size_t from, std::size_t limit);

// Where one attribute of a tag lies.
struct AttributeSpan {
    // Offsets into the text (32-bit, as everywhere in a document's index).
    uint32_t name_begin = 0;
    uint32_t name_end = 0;
    uint32_t raw_begin = 0;  // the value with its quotes
    uint32_t raw_end = 0;
    uint32_t value_begin = 0;  // the value without quotes
    uint32_t value_end = 0;
    uint32_t last_end = 0;  // end of the last attribute (or `begin` when there is none)
    bool found = false;
    bool has_value = false;  // "name=value"; false for a bare name
};

// Looks for attribute `name` among the attributes that follow the tag name in
// text[begin, end) (`end` just past the tag's ">" or its end). `last_end` is
// filled in either way.
AttributeSpan find_attribute(std::u16string_view text, std::size_t begin, std::size_t end,
                             std::u16string_view name, bool ignore_case);

// Reads the attribute at or after `i` in text[.., end) (skipping white space
// and stray characters) into `span`; false at the end of the attributes.
// `i` moves past the attribute.
bool next_attribute(std::u16string_view text, std::size_t& i, std::size_t end, AttributeSpan& span);

}  // namespace zd30::profile

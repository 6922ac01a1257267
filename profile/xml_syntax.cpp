/*
 * Scans the attributes of a tag in UTF-16 text. next_attribute reads one attribute per call and
 * moves a caller-held offset past it. find_attribute calls it in a loop to keep the first
 * attribute with a given name and to note where the last one ends. Name and value ends come from
 * attribute_name_end and find_any_of, which test eight units per step under SSE2 and finish the
 * rest one unit at a time.
 */
#include "profile/xml_syntax.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zd30::profile {
namespace {

// Offset of the first unit in data[from, end) that ends an attribute name;
// `end` when there is none. Letters (above "?") never end a name, so only
// the units at or below "?" are looked at, eight units at a time where the
// processor allows.
std::size_t attribute_name_end(const char16_t* data, std::size_t from, std::size_t end) {
    std::size_t k = from;
#if defined(__SSE2__)
    const __m128i highest = _mm_set1_epi16(u'?');
    const __m128i zero = _mm_setzero_si128();
    for (; k + 8 <= end; k += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
        // Saturating subtraction gives zero exactly when the unit is at most "?", so each lane is
        // all ones for a unit that may end a name and zero for any unit above "?".
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, highest), zero);  // unit <= "?"
        // Packing turns each 16-bit lane into one byte, so bit n of the mask marks unit k + n.
        // Clearing the lowest bit steps through the candidates in order, and each one is confirmed
        // with the exact test.
        for (auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, zero)));
             mask != 0; mask &= mask - 1) {
            const std::size_t at = k + static_cast<std::size_t>(__builtin_ctz(mask));
            if (is_attribute_name_end(data[at])) return at;
        }
    }
#endif
    while (k < end && !is_attribute_name_end(data[k])) ++k;
    return k;
}

}  // namespace

bool next_attribute(std::u16string_view text, std::size_t& i, std::size_t end,
                    AttributeSpan& span) {
    while (i < end) {
        while (i < end && is_xml_white(text[i])) ++i;
        // Stops without consuming ">" or "/>", so the caller finds the tag's end at `i`.
        if (i >= end || text[i] == u'>' || (text[i] == u'/' && i + 1 < end && text[i + 1] == u'>'))
            return false;
        const std::size_t name_begin = i;
        i = attribute_name_end(text.data(), i, end);
        if (i == name_begin) {  // a stray "/", "=" or "?"
            // Skipping one unit ensures progress, since the name scanner would stop at the same
            // place again.
            ++i;
            continue;
        }
        // Clears the previous attribute's fields, so a bare name leaves every value offset at
        // zero.
        span = AttributeSpan{};
        span.found = true;
        span.name_begin = static_cast<uint32_t>(name_begin);
        span.name_end = static_cast<uint32_t>(i);
        std::size_t j = i;
        while (j < end && is_xml_white(text[j])) ++j;
        // A bare name: `i` stays at the name's end and has_value stays false.
        if (j >= end || text[j] != u'=') return true;
        ++j;
        while (j < end && is_xml_white(text[j])) ++j;
        span.has_value = true;
        span.raw_begin = static_cast<uint32_t>(j);
        if (j < end && (text[j] == u'"' || text[j] == u'\'')) {
            const char16_t quote = text[j];
            // Passing the quote three times searches for that one character. With no closing quote
            // the value runs to `end`, and raw_end is `end` rather than one past it.
            const std::size_t k = find_any_of(text.data(), j + 1, end, quote, quote, quote);
            span.value_begin = static_cast<uint32_t>(j + 1);
            span.value_end = static_cast<uint32_t>(k);
            span.raw_end = static_cast<uint32_t>(k < end ? k + 1 : k);
        } else {
            std::size_t k = j;
            while (k < end && !is_xml_white(text[k]) && text[k] != u'>') ++k;
            span.value_begin = static_cast<uint32_t>(j);
            span.value_end = static_cast<uint32_t>(k);
            span.raw_end = static_cast<uint32_t>(k);
        }
        // For `<a href="x" b>` with begin 2, the first call gives name [3, 7), raw [8, 11) and
        // value [9, 10) and leaves `i` at 11. The next call gives the bare name [12, 13). The
        // third stops at ">" and returns false.
        i = span.raw_end;
        return true;
    }
    return false;
}

std::size_t find_any_of(const char16_t* data, std::size_t from, std::size_t end, char16_t a,
                        char16_t b, char16_t c) {
    std::size_t k = from;
#if defined(__SSE2__)
    const __m128i want_a = _mm_set1_epi16(static_cast<short>(a));
    const __m128i want_b = _mm_set1_epi16(static_cast<short>(b));
    const __m128i want_c = _mm_set1_epi16(static_cast<short>(c));
    for (; k + 8 <= end; k += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, want_a), _mm_cmpeq_epi16(units, want_b)),
            _mm_cmpeq_epi16(units, want_c));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    for (; k < end; ++k) {
        if (data[k] == a || data[k] == b || data[k] == c) return k;
    }
    return end;
}

std::size_t tag_name_length(std::u16string_view text, std::size_t from, std::size_t limit) {
    std::size_t i = from;
    while (i < limit && !is_tag_name_end(text[i])) ++i;
    return i - from;
}

AttributeSpan find_attribute(std::u16string_view text, std::size_t begin, std::size_t end,
                             std::u16string_view name, bool ignore_case) {
    AttributeSpan result;
    result.last_end = static_cast<uint32_t>(begin);
    AttributeSpan span;
    std::size_t i = begin;
    while (next_attribute(text, i, end, span)) {
        // A bare name ends at its name; any other attribute ends at its raw value's end.
        const uint32_t last_end = span.has_value ? span.raw_end : span.name_end;
        // Only the first match is kept, so a later duplicate of the name is ignored.
        if (!result.found &&
            names_equal(text.substr(span.name_begin, span.name_end - span.name_begin), name,
                        ignore_case)) {
            result = span;
        }
        // Set after the copy at a match, which would otherwise leave the span's own last_end of
        // zero.
        result.last_end = last_end;
    }
    return result;
}

}  // namespace zd30::profile

#include "profile/xml_syntax.h"

#include <array>
#include <cstdint>

namespace zd30::profile {
namespace {

// Character classes of the ASCII range, for the attribute scanner's inner loops.
enum : uint8_t { kWhite = 1, kNameEnd = 2 };
constexpr std::array<uint8_t, 128> MakeClasses() {
    std::array<uint8_t, 128> classes{};
    for (char16_t c : {u'\t', u'\n', u'\r', u' '}) classes[static_cast<std::size_t>(c)] = kWhite | kNameEnd;
    for (char16_t c : {u'/', u'=', u'>', u'?'}) classes[static_cast<std::size_t>(c)] = kNameEnd;
    return classes;
}
constexpr std::array<uint8_t, 128> kClasses = MakeClasses();

inline bool Is(char16_t c, uint8_t cls) {
    return static_cast<unsigned long>(c) < 128 && (kClasses[static_cast<std::size_t>(c)] & cls) != 0;
}

// Reads the attribute at or after `i` (skipping white space and stray
// characters) into `span`; false at the end of the attributes. `i` moves past
// the attribute.
bool NextAttribute(std::u16string_view text, std::size_t& i, std::size_t end, AttributeSpan& span) {
    while (i < end) {
        while (i < end && Is(text[i], kWhite)) ++i;
        if (i >= end || text[i] == u'>' || (text[i] == u'/' && i + 1 < end && text[i + 1] == u'>')) return false;
        const std::size_t name_begin = i;
        // Letters (above "?") never end a name: the common case takes one test.
        while (i < end && (text[i] > u'?' || !Is(text[i], kNameEnd))) ++i;
        if (i == name_begin) {  // a stray "/", "=" or "?"
            ++i;
            continue;
        }
        span = AttributeSpan{};
        span.found = true;
        span.name_begin = static_cast<uint32_t>(name_begin);
        span.name_end = static_cast<uint32_t>(i);
        std::size_t j = i;
        while (j < end && Is(text[j], kWhite)) ++j;
        if (j >= end || text[j] != u'=') return true;
        ++j;
        while (j < end && Is(text[j], kWhite)) ++j;
        span.has_value = true;
        span.raw_begin = static_cast<uint32_t>(j);
        if (j < end && (text[j] == u'"' || text[j] == u'\'')) {
            const char16_t quote = text[j];
            std::size_t k = j + 1;
            while (k < end && text[k] != quote) ++k;
            span.value_begin = static_cast<uint32_t>(j + 1);
            span.value_end = static_cast<uint32_t>(k);
            span.raw_end = static_cast<uint32_t>(k < end ? k + 1 : k);
        } else {
            std::size_t k = j;
            while (k < end && !Is(text[k], kWhite) && text[k] != u'>') ++k;
            span.value_begin = static_cast<uint32_t>(j);
            span.value_end = static_cast<uint32_t>(k);
            span.raw_end = static_cast<uint32_t>(k);
        }
        i = span.raw_end;
        return true;
    }
    return false;
}

}  // namespace

std::size_t TagNameLength(std::u16string_view text, std::size_t from, std::size_t limit) {
    std::size_t i = from;
    while (i < limit && !IsTagNameEnd(text[i])) ++i;
    return i - from;
}

AttributeSpan FindAttribute(std::u16string_view text, std::size_t begin, std::size_t end, std::u16string_view name,
                            bool ignore_case) {
    AttributeSpan result;
    result.last_end = static_cast<uint32_t>(begin);
    AttributeSpan span;
    std::size_t i = begin;
    while (NextAttribute(text, i, end, span)) {
        const uint32_t last_end = span.has_value ? span.raw_end : span.name_end;
        if (!result.found && NamesEqual(text.substr(span.name_begin, span.name_end - span.name_begin), name, ignore_case)) {
            result = span;
        }
        result.last_end = last_end;
    }
    return result;
}

void ScanAttributes(std::u16string_view text, std::size_t begin, std::size_t end, std::vector<AttributeSpan>& out) {
    out.clear();
    AttributeSpan span;
    std::size_t i = begin;
    while (NextAttribute(text, i, end, span)) out.push_back(span);
}

}  // namespace zd30::profile

#include "profile/xml_syntax.h"

#include <array>
#include <cstdint>

namespace zd30::profile {
namespace {

// Character classes of the ASCII range, for the attribute scanner's inner loops.
enum : uint8_t { kWhite = 1, kNameEnd = 2 };
constexpr std::array<uint8_t, 128> MakeClasses() {
    std::array<uint8_t, 128> classes{};
    for (wchar_t c : {L'\t', L'\n', L'\r', L' '}) classes[static_cast<std::size_t>(c)] = kWhite | kNameEnd;
    for (wchar_t c : {L'/', L'=', L'>', L'?'}) classes[static_cast<std::size_t>(c)] = kNameEnd;
    return classes;
}
constexpr std::array<uint8_t, 128> kClasses = MakeClasses();

inline bool Is(wchar_t c, uint8_t cls) {
    return static_cast<unsigned long>(c) < 128 && (kClasses[static_cast<std::size_t>(c)] & cls) != 0;
}

}  // namespace

bool NamesEqual(std::wstring_view a, std::wstring_view b, bool ignore_case) {
    if (a.size() != b.size()) return false;
    if (!ignore_case) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    }
    return true;
}

std::size_t TagNameLength(std::wstring_view text, std::size_t from, std::size_t limit) {
    std::size_t i = from;
    while (i < limit && !IsTagNameEnd(text[i])) ++i;
    return i - from;
}

AttributeSpan FindAttribute(std::wstring_view text, std::size_t begin, std::size_t end, std::wstring_view name,
                            bool ignore_case) {
    AttributeSpan span;
    span.last_end = begin;
    std::size_t i = begin;
    while (i < end) {
        while (i < end && Is(text[i], kWhite)) ++i;
        if (i >= end || text[i] == L'>' || (text[i] == L'/' && i + 1 < end && text[i + 1] == L'>')) break;
        const std::size_t name_begin = i;
        while (i < end && !Is(text[i], kNameEnd)) ++i;
        const std::size_t name_end = i;
        if (name_end == name_begin) {  // a stray "/", "=" or "?"
            ++i;
            continue;
        }
        AttributeSpan current;
        current.name_end = name_end;
        std::size_t j = i;
        while (j < end && Is(text[j], kWhite)) ++j;
        if (j < end && text[j] == L'=') {
            ++j;
            while (j < end && Is(text[j], kWhite)) ++j;
            current.has_value = true;
            current.raw_begin = j;
            if (j < end && (text[j] == L'"' || text[j] == L'\'')) {
                const wchar_t quote = text[j];
                std::size_t k = text.substr(0, end).find(quote, j + 1);
                if (k == std::wstring_view::npos) k = end;
                current.value_begin = j + 1;
                current.value_end = k;
                current.raw_end = k < end ? k + 1 : k;
            } else {
                std::size_t k = j;
                while (k < end && !Is(text[k], kWhite) && text[k] != L'>') ++k;
                current.value_begin = j;
                current.value_end = k;
                current.raw_end = k;
            }
            i = current.raw_end;
        }
        span.last_end = current.has_value ? current.raw_end : name_end;
        if (!span.found && NamesEqual(text.substr(name_begin, name_end - name_begin), name, ignore_case)) {
            const std::size_t last_end = span.last_end;
            span = current;
            span.found = true;
            span.last_end = last_end;
        }
    }
    return span;
}

}  // namespace zd30::profile

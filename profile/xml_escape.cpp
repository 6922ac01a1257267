/*
 * Escapes wide-character values into wide or UTF-16 output for attribute values or element text,
 * and resolves character and entity references back into wide strings. Escaping copies each run of
 * plain characters with a single resize, then writes either a reference or the converted unit for
 * the one character that ended the run. Unescaping finds each "&" and looks for a ";" within a
 * short ASCII window. It then either emits the resolved code point or keeps the "&" and resumes
 * just after it. UTF-16 input is unescaped as UTF-16 and then decoded, unless it holds no "&" and
 * no surrogate.
 */
#include "profile/xml_escape.h"

#include <cstdint>
#include <string>

#include "platform/encoding/unicode_codecs.h"
#include "profile/html_entities.h"

namespace zd30::profile {
namespace {

// The search loop checks positions amp+1 through amp+10, so a ";" at amp+10 still closes a body of
// 9 characters.
constexpr std::size_t kMaxReferenceChars = 9;  // between "&" and ";"
constexpr char32_t kMaxCodePoint = 0x10FFFF;

template <typename Char>
void append_literal(std::basic_string<Char>& out, const char* ascii) {
    for (; *ascii; ++ascii) out.push_back(static_cast<Char>(*ascii));
}

void append_char(std::wstring& out, wchar_t c) { out.push_back(c); }

// Splits code points above U+FFFF into a pair, e.g. U+1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and
// 0xF600 & 0x3FF = 0x200 gives 0xDE00.
void append_char(std::u16string& out, wchar_t c) {
    const auto cp = static_cast<char32_t>(c);
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else if (cp <= kMaxCodePoint) {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
        out.push_back(u'?');
    }
}

// Whether `c` goes into `Out` as the one unit it is, with nothing escaped.
template <bool kAttribute, typename Out>
bool is_plain(wchar_t c) {
    if (c == L'&' || c == L'<' || c == L'>') return false;
    if (kAttribute && (c == L'"' || c == L'\'')) return false;
    // Into UTF-16 output a character above U+FFFF needs two units, so it leaves the run and goes
    // through append_char.
    return sizeof(typename Out::value_type) == sizeof(wchar_t) ||
           static_cast<char32_t>(c) < 0x10000;
}

// Appends characters that are all plain (see is_plain) in one step.
template <typename Out>
void append_plain_run(std::wstring_view run, Out& out) {
    const std::size_t old_size = out.size();
    out.resize(old_size + run.size());
    for (std::size_t k = 0; k < run.size(); ++k)
        out[old_size + k] = static_cast<typename Out::value_type>(run[k]);
}

template <bool kAttribute, typename Out>
void append_escaped(std::wstring_view value, Out& out) {
    // Reserves only for the plain case; each reference written later may grow the string again.
    out.reserve(out.size() + value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        std::size_t run_end = i;
        while (run_end < value.size() && is_plain<kAttribute, Out>(value[run_end])) ++run_end;
        append_plain_run(value.substr(i, run_end - i), out);
        if (run_end == value.size()) break;
        const wchar_t c = value[run_end];
        // The character that ended the run is consumed here whatever the switch below does with
        // it.
        i = run_end + 1;
        switch (c) {
            case L'&': append_literal(out, "&amp;"); break;
            case L'<': append_literal(out, "&lt;"); break;
            case L'>': append_literal(out, "&gt;"); break;
            case L'"':
                if (kAttribute)
                    append_literal(out, "&quot;");
                else
                    append_char(out, c);
                break;
            case L'\'':
                if (kAttribute)
                    append_literal(out, "&apos;");
                else
                    append_char(out, c);
                break;
            // Also reached by characters above U+FFFF bound for UTF-16 output.
            default: append_char(out, c);
        }
    }
}

template <typename Char>
int digit_value(Char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#65" or "#x41" (the text between "&" and ";"); 0 when it is not one.
template <typename Char>
char32_t numeric_reference(std::basic_string_view<Char> body) {
    // The caller guarantees body[0] is "#". For example "#x41" reads hex digits "41" as 4*16+1 =
    // 65, while "#x" alone leaves no digits and gives 0.
    const bool hex = body.size() >= 2 && (body[1] == 'x' || body[1] == 'X');
    const int base = hex ? 16 : 10;
    const auto digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    uint64_t value = 0;  // at most 8 digits: cannot overflow
    for (Char c : digits) {
        const int d = digit_value(c, base);
        if (d < 0) return 0;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    // A value of 0 also means failure, so "&#0;" stays as written.
    return value > kMaxCodePoint ? 0 : static_cast<char32_t>(value);
}

// The code point a reference body stands for, or 0 to keep it as written.
template <typename Char>
char32_t resolve_reference(std::basic_string_view<Char> body) {
    if (body.empty()) return 0;
    char32_t cp = 0;
    if (body[0] == '#') {
        cp = numeric_reference(body);
    } else {
        std::string name;  // ASCII only, checked by the caller
        for (Char c : body) name.push_back(static_cast<char>(c));
        cp = lookup_entity(name);
    }
    // Rejecting surrogates keeps a reference from producing a lone half of a pair.
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return cp;
}

// Unescapes into the same kind of string; a code point above U+FFFF from a
// reference becomes a surrogate pair in UTF-16 output.
template <typename Char>
std::basic_string<Char> unescape_same(std::basic_string_view<Char> value) {
    std::basic_string<Char> out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t amp = value.find(Char('&'), i);
        if (amp == std::basic_string_view<Char>::npos) {
            out.append(value.substr(i));
            break;
        }
        out.append(value.substr(i, amp - i));
        std::size_t semicolon = std::basic_string_view<Char>::npos;
        for (std::size_t k = amp + 1; k < value.size() && k <= amp + 1 + kMaxReferenceChars; ++k) {
            if (value[k] == Char(';')) {
                semicolon = k;
                break;
            }
            // A non-ASCII unit ends the search with no semicolon, so the reference is kept as
            // written.
            if (static_cast<uint32_t>(value[k]) > 127) break;
        }
        const char32_t cp = semicolon == std::basic_string_view<Char>::npos
                                ? 0
                                : resolve_reference(value.substr(amp + 1, semicolon - amp - 1));
        // Only the "&" is copied on failure; the body is rescanned as ordinary text, so "&&amp;"
        // becomes "&&".
        if (cp == 0) {
            out.push_back(Char('&'));
            i = amp + 1;
        } else {
            append_char(out, static_cast<wchar_t>(cp));
            i = semicolon + 1;
        }
    }
    return out;
}

}  // namespace

void append_escaped_attribute(std::wstring_view value, std::wstring& out) {
    append_escaped<true>(value, out);
}
void append_escaped_attribute(std::wstring_view value, std::u16string& out) {
    append_escaped<true>(value, out);
}
void append_escaped_text(std::wstring_view value, std::wstring& out) {
    append_escaped<false>(value, out);
}
void append_escaped_text(std::wstring_view value, std::u16string& out) {
    append_escaped<false>(value, out);
}

std::wstring unescape(std::wstring_view value) { return unescape_same(value); }

std::wstring unescape(std::u16string_view value) {
    // Most values hold no reference and no surrogate: widen them as they are.
    bool plain = true;
    for (char16_t c : value) {
        if (c == u'&' || (c >= 0xD800 && c <= 0xDFFF)) {
            plain = false;
            break;
        }
    }
    if (plain) return std::wstring(value.begin(), value.end());
    std::wstring wide;
    // References above U+FFFF became surrogate pairs in unescape_same; decoding joins them with
    // the pairs that were already in the input.
    zd30::encoding::decode_utf16(unescape_same(value), wide);
    return wide;
}

}  // namespace zd30::profile

#include "profile/xml_escape.h"

#include <cstdint>
#include <string>

#include "profile/html_entities.h"

namespace zd30::profile {
namespace {

constexpr std::size_t kMaxReferenceChars = 9;  // between "&" and ";"
constexpr char32_t kMaxCodePoint = 0x10FFFF;

template <bool kAttribute>
void AppendEscaped(std::wstring_view value, std::wstring& out) {
    out.reserve(out.size() + value.size());
    for (wchar_t c : value) {
        switch (c) {
            case L'&': out.append(L"&amp;"); break;
            case L'<': out.append(L"&lt;"); break;
            case L'>': out.append(L"&gt;"); break;
            case L'"':
                if (kAttribute) out.append(L"&quot;"); else out.push_back(c);
                break;
            case L'\'':
                if (kAttribute) out.append(L"&apos;"); else out.push_back(c);
                break;
            default: out.push_back(c);
        }
    }
}

int DigitValue(wchar_t c, int base) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (base == 16 && c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (base == 16 && c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// "#65" or "#x41" (the text between "&" and ";"); 0 when it is not one.
char32_t NumericReference(std::wstring_view body) {
    const bool hex = body.size() >= 2 && (body[1] == L'x' || body[1] == L'X');
    const int base = hex ? 16 : 10;
    const std::wstring_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    uint64_t value = 0;  // at most 8 digits: cannot overflow
    for (wchar_t c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return 0;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    return value > kMaxCodePoint ? 0 : static_cast<char32_t>(value);
}

// The code point a reference body stands for, or 0 to keep it as written.
char32_t ResolveReference(std::wstring_view body) {
    if (body.empty()) return 0;
    char32_t cp = 0;
    if (body[0] == L'#') {
        cp = NumericReference(body);
    } else {
        std::string name(body.begin(), body.end());  // ASCII only, checked by the caller
        cp = LookupEntity(name);
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return cp;
}

}  // namespace

void AppendEscapedAttribute(std::wstring_view value, std::wstring& out) { AppendEscaped<true>(value, out); }

void AppendEscapedText(std::wstring_view value, std::wstring& out) { AppendEscaped<false>(value, out); }

std::wstring Unescape(std::wstring_view value) {
    std::wstring out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t amp = value.find(L'&', i);
        if (amp == std::wstring_view::npos) {
            out.append(value.substr(i));
            break;
        }
        out.append(value.substr(i, amp - i));
        std::size_t semicolon = std::wstring_view::npos;
        for (std::size_t k = amp + 1; k < value.size() && k <= amp + 1 + kMaxReferenceChars; ++k) {
            if (value[k] == L';') {
                semicolon = k;
                break;
            }
            if (static_cast<uint32_t>(value[k]) > 127) break;
        }
        const char32_t cp = semicolon == std::wstring_view::npos ? 0 : ResolveReference(value.substr(amp + 1, semicolon - amp - 1));
        if (cp == 0) {
            out.push_back(L'&');
            i = amp + 1;
        } else {
            out.push_back(static_cast<wchar_t>(cp));
            i = semicolon + 1;
        }
    }
    return out;
}

}  // namespace zd30::profile

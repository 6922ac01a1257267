#include "profile/declared_encoding.h"

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "profile/xml_syntax.h"

namespace zd30::profile {
namespace {

constexpr std::u16string_view kXmlDeclarationStart = u"<?xml";
constexpr std::wstring_view kCharsetKey = L"charset=";

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](wchar_t c) {
            return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool IsWideWhite(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

std::wstring FromXmlDeclaration(std::u16string_view prefix) {
    const std::size_t name_end = kXmlDeclarationStart.size();
    if (prefix.size() <= name_end || (!IsXmlWhite(prefix[name_end]) && prefix[name_end] != u'?'))
        return {};
    std::size_t end = prefix.find(u"?>", name_end);
    if (end == std::u16string_view::npos) end = prefix.size();
    const AttributeSpan span = FindAttribute(prefix, name_end, end, u"encoding", false);
    if (!span.found || !span.has_value) return {};
    std::wstring name;
    zd30::encoding::decode_utf16(prefix.substr(span.value_begin, span.value_end - span.value_begin),
                                 name);
    return name;
}

// "text/html; charset=gbk" gives "gbk".
std::wstring CharsetOfContentType(std::wstring_view content) {
    for (std::size_t i = 0; i + kCharsetKey.size() <= content.size(); ++i) {
        if (!SameIgnoringCase(content.substr(i, kCharsetKey.size()), kCharsetKey)) continue;
        std::size_t from = i + kCharsetKey.size();
        while (from < content.size() && (content[from] == L'"' || content[from] == L'\'')) ++from;
        std::size_t to = from;
        while (to < content.size() && !IsWideWhite(content[to]) && content[to] != L';' &&
               content[to] != L'"' && content[to] != L'\'') {
            ++to;
        }
        return std::wstring(content.substr(from, to - from));
    }
    return {};
}

// The charset of the current element when it is a Content-Type "meta".
std::wstring FromMeta(const XmlDocument& doc) {
    if (!SameIgnoringCase(doc.GetTagName(), L"meta")) return {};
    if (!SameIgnoringCase(doc.GetAttribute(L"http-equiv"), L"Content-Type")) return {};
    return CharsetOfContentType(doc.GetAttribute(L"content"));
}

std::wstring FromHtmlMeta(std::u16string_view prefix) {
    XmlDocument doc;
    doc.SetDocFlags(kDocIgnoreCase);
    doc.SetDocumentText(prefix);
    if (!doc.FindElement() || !SameIgnoringCase(doc.GetTagName(), L"html") || !doc.EnterElement())
        return {};
    while (doc.FindElement()) {
        if (SameIgnoringCase(doc.GetTagName(), L"head")) {
            doc.EnterElement();
            while (doc.FindElement(L"meta")) {
                std::wstring charset = FromMeta(doc);
                if (!charset.empty()) return charset;
            }
            return {};
        }
        std::wstring charset = FromMeta(doc);
        if (!charset.empty()) return charset;
        if (!SameIgnoringCase(doc.GetTagName(), L"meta")) return {};
    }
    return {};
}

}  // namespace

std::wstring DeclaredEncoding(std::u16string_view prefix) {
    prefix = prefix.substr(0, kEncodingSearchLength);
    if (prefix.substr(0, kXmlDeclarationStart.size()) == kXmlDeclarationStart)
        return FromXmlDeclaration(prefix);
    return FromHtmlMeta(prefix);
}

std::string AsciiName(std::wstring_view name) {
    std::string ascii;
    for (wchar_t c : name) {
        if (c <= 0 || c > 127) return {};
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

}  // namespace zd30::profile

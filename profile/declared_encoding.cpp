#include "profile/declared_encoding.h"

#include "profile/xml_document.h"
#include "profile/xml_syntax.h"

namespace zd30::profile {
namespace {

constexpr std::wstring_view kXmlDeclarationStart = L"<?xml";
constexpr std::wstring_view kCharsetKey = L"charset=";

std::wstring FromXmlDeclaration(std::wstring_view prefix) {
    const std::size_t name_end = kXmlDeclarationStart.size();
    if (prefix.size() <= name_end || (!IsXmlWhite(prefix[name_end]) && prefix[name_end] != L'?')) return {};
    std::size_t end = prefix.find(L"?>", name_end);
    if (end == std::wstring_view::npos) end = prefix.size();
    const AttributeSpan span = FindAttribute(prefix, name_end, end, L"encoding", false);
    if (!span.found || !span.has_value) return {};
    return std::wstring(prefix.substr(span.value_begin, span.value_end - span.value_begin));
}

// "text/html; charset=gbk" gives "gbk".
std::wstring CharsetOfContentType(std::wstring_view content) {
    for (std::size_t i = 0; i + kCharsetKey.size() <= content.size(); ++i) {
        if (!NamesEqual(content.substr(i, kCharsetKey.size()), kCharsetKey, true)) continue;
        std::size_t from = i + kCharsetKey.size();
        while (from < content.size() && (content[from] == L'"' || content[from] == L'\'')) ++from;
        std::size_t to = from;
        while (to < content.size() && !IsXmlWhite(content[to]) && content[to] != L';' && content[to] != L'"' &&
               content[to] != L'\'') {
            ++to;
        }
        return std::wstring(content.substr(from, to - from));
    }
    return {};
}

// The charset of the current element when it is a Content-Type "meta".
std::wstring FromMeta(const XmlDocument& doc) {
    if (!NamesEqual(doc.GetTagName(), L"meta", true)) return {};
    if (!NamesEqual(doc.GetAttribute(L"http-equiv"), L"Content-Type", true)) return {};
    return CharsetOfContentType(doc.GetAttribute(L"content"));
}

std::wstring FromHtmlMeta(std::wstring_view prefix) {
    XmlDocument doc;
    doc.SetDocFlags(kDocIgnoreCase);
    doc.SetDocumentText(prefix);
    if (!doc.FindElement() || !NamesEqual(doc.GetTagName(), L"html", true) || !doc.EnterElement()) return {};
    while (doc.FindElement()) {
        if (NamesEqual(doc.GetTagName(), L"head", true)) {
            doc.EnterElement();
            while (doc.FindElement(L"meta")) {
                std::wstring charset = FromMeta(doc);
                if (!charset.empty()) return charset;
            }
            return {};
        }
        std::wstring charset = FromMeta(doc);
        if (!charset.empty()) return charset;
        if (!NamesEqual(doc.GetTagName(), L"meta", true)) return {};
    }
    return {};
}

}  // namespace

std::wstring DeclaredEncoding(std::wstring_view prefix) {
    prefix = prefix.substr(0, kEncodingSearchLength);
    if (prefix.substr(0, kXmlDeclarationStart.size()) == kXmlDeclarationStart) return FromXmlDeclaration(prefix);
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

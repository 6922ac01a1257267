/*
 * Finds the encoding named at the start of a document. declared_encoding cuts the text to
 * kEncodingSearchLength. When the text begins with "<?xml" it reads the declaration's encoding
 * attribute; otherwise it parses the prefix as markup and looks for a Content-Type meta element
 * directly under "html" or inside "head". ascii_name then rejects any name that holds non-ASCII
 * characters.
 */
#include "profile/declared_encoding.h"

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "profile/xml_syntax.h"

namespace zd30::profile {
namespace {

constexpr std::u16string_view kXmlDeclarationStart = u"<?xml";
constexpr std::wstring_view kCharsetKey = L"charset=";

bool same_ignoring_case(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](wchar_t c) {
            return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool is_wide_white(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

std::wstring from_xml_declaration(std::u16string_view prefix) {
    const std::size_t name_end = kXmlDeclarationStart.size();
    // The name must end right after "<?xml", at white space or "?", so "<?xml-stylesheet" declares
    // nothing.
    if (prefix.size() <= name_end || (!is_xml_white(prefix[name_end]) && prefix[name_end] != u'?'))
        return {};
    std::size_t end = prefix.find(u"?>", name_end);
    // A declaration cut off by the search length is still searched up to the end of the prefix.
    if (end == std::u16string_view::npos) end = prefix.size();
    const AttributeSpan span = find_attribute(prefix, name_end, end, u"encoding", false);
    if (!span.found || !span.has_value) return {};
    std::wstring name;
    zd30::encoding::decode_utf16(prefix.substr(span.value_begin, span.value_end - span.value_begin),
                                 name);
    return name;
}

// "text/html; charset=gbk" gives "gbk".
std::wstring charset_of_content_type(std::wstring_view content) {
    // The first case-insensitive "charset=" anywhere in the content is taken, so "text/html;
    // CHARSET=gbk" also gives "gbk".
    for (std::size_t i = 0; i + kCharsetKey.size() <= content.size(); ++i) {
        if (!same_ignoring_case(content.substr(i, kCharsetKey.size()), kCharsetKey)) continue;
        std::size_t from = i + kCharsetKey.size();
        while (from < content.size() && (content[from] == L'"' || content[from] == L'\'')) ++from;
        std::size_t to = from;
        while (to < content.size() && !is_wide_white(content[to]) && content[to] != L';' &&
               content[to] != L'"' && content[to] != L'\'') {
            ++to;
        }
        return std::wstring(content.substr(from, to - from));
    }
    return {};
}

// The charset of the current element when it is a Content-Type "meta".
std::wstring from_meta(const XmlDocument& doc) {
    if (!same_ignoring_case(doc.get_tag_name(), L"meta")) return {};
    if (!same_ignoring_case(doc.GetAttribute(L"http-equiv"), L"Content-Type")) return {};
    return charset_of_content_type(doc.GetAttribute(L"content"));
}

std::wstring from_html_meta(std::u16string_view prefix) {
    XmlDocument doc;
    doc.set_doc_flags(kDocIgnoreCase);
    doc.SetDocumentText(prefix);
    if (!doc.FindElement() || !same_ignoring_case(doc.get_tag_name(), L"html") ||
        !doc.EnterElement())
        return {};
    // Elements before "head" are passed over only while they are meta elements themselves; the
    // first other element ends the search with nothing.
    while (doc.FindElement()) {
        if (same_ignoring_case(doc.get_tag_name(), L"head")) {
            doc.EnterElement();
            // Only the first head is searched; when none of its meta elements declares a charset,
            // the result is empty.
            while (doc.FindElement(L"meta")) {
                std::wstring charset = from_meta(doc);
                if (!charset.empty()) return charset;
            }
            return {};
        }
        std::wstring charset = from_meta(doc);
        if (!charset.empty()) return charset;
        if (!same_ignoring_case(doc.get_tag_name(), L"meta")) return {};
    }
    return {};
}

}  // namespace

std::wstring declared_encoding(std::u16string_view prefix) {
    prefix = prefix.substr(0, kEncodingSearchLength);
    if (prefix.substr(0, kXmlDeclarationStart.size()) == kXmlDeclarationStart)
        return from_xml_declaration(prefix);
    return from_html_meta(prefix);
}

std::string ascii_name(std::wstring_view name) {
    std::string ascii;
    for (wchar_t c : name) {
        // A zero or anything above 127 rejects the whole name rather than dropping that one
        // character.
        if (c <= 0 || c > 127) return {};
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

}  // namespace zd30::profile

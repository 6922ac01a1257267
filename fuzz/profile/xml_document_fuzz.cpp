// Parses arbitrary text, walks every element with the cursor and reads
// attributes (checking each lookup against a scan of the whole start tag);
// on a well-formed document also edits it and checks that the in-place index
// and attribute lookups match a fresh reading of the edited text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "profile/xml_syntax.h"

namespace {

using zd30::profile::ElementRecord;
using zd30::profile::RecordNo;
using zd30::profile::XmlDocument;

// Every lookup of the names below on the current element agrees with a scan
// of its whole start tag (the document scans a tag lazily and keeps what it
// scanned across edits).
void check_lookups(const XmlDocument& doc) {
    if (doc.current_position() == 0) return;
    const ElementRecord& r = doc.index()[doc.current_position()];
    const std::u16string& text = doc.get_document_text();
    const std::size_t tag_end = r.start + r.start_tag_length;
    const std::size_t names_from =
        r.start + 1 + zd30::profile::tag_name_length(text, r.start + 1, tag_end);
    const bool ignore_case = doc.get_doc_flags() & zd30::profile::kDocIgnoreCase;
    for (std::u16string_view name : {u"b", u"a", u"ID", u"a", u"root", u"B"}) {
        const zd30::profile::AttributeSpan span =
            zd30::profile::find_attribute(text, names_from, tag_end, name, ignore_case);
        std::u16string_view raw;
        const bool found = doc.get_raw_attribute(name, raw);
        const std::u16string_view expected =
            span.has_value ? std::u16string_view(text).substr(span.value_begin,
                                                              span.value_end - span.value_begin)
                           : u"";
        if (found != span.found || raw != expected) std::abort();
    }
}

// Visits every element below the cursor's parent, depth first, with the
// cursor operations alone. Returns how many it met.
std::size_t walk(XmlDocument& doc, int depth) {
    std::size_t seen = 0;
    while (doc.FindElement()) {
        ++seen;
        (void)doc.GetAttribute(L"a");
        (void)doc.GetAttribute(L"ID");
        check_lookups(doc);
        if (depth < 200 && doc.EnterElement()) {
            seen += walk(doc, depth + 1);
            if (!doc.LeaveElement()) std::abort();
        }
    }
    return seen;
}

void check_inside(const XmlDocument& doc) {
    const auto& index = doc.index();
    const std::size_t size = doc.get_document_text().size();
    for (RecordNo n = 1; n < index.used(); ++n) {
        const ElementRecord& r = index[n];
        if (static_cast<std::size_t>(r.start) + r.length > size || r.start_tag_length > r.length)
            std::abort();
        if (doc.get_document_text()[r.start] != u'<') std::abort();
    }
}

std::string dump(const XmlDocument& doc) {
    std::string out;
    const auto& index = doc.index();
    // Tree order through the links alone.
    RecordNo n = index.used() ? index[0].first_child : 0;
    while (n != 0) {
        const ElementRecord& r = index[n];
        out += std::to_string(r.start) + ',' + std::to_string(r.length) + ',' +
               std::to_string(r.start_tag_length) + ',' + std::to_string(r.end_tag_length) + ',' +
               std::to_string(r.depth) + ';';
        if (r.first_child) {
            n = r.first_child;
            continue;
        }
        while (n != 0 && index[n].next_sibling == 0) {
            n = index[n].parent;
            out += '^';
        }
        if (n != 0) n = index[n].next_sibling;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::wstring text;
    zd30::encoding::decode_utf8(std::string_view(reinterpret_cast<const char*>(data), size), text);
    XmlDocument doc;
    const bool well_formed = doc.SetDocumentText(std::wstring_view(text));
    check_inside(doc);
    const std::size_t elements = walk(doc, 0);
    if (elements + 1 != doc.index().used()) std::abort();  // every record is reachable
    if (!well_formed) return 0;

    // Edit: a child into the root, attributes onto it, a sibling after it.
    doc.SetDocumentText(std::wstring_view(text));
    doc.FindElement();
    doc.EnterElement();
    doc.AppendElement(L"n");
    doc.SetAttribute(L"a", L"<&\"'>");
    doc.SetAttribute(L"b", L"2");
    doc.SetAttribute(L"a", L"v");
    if (doc.GetAttribute(L"a") != L"v" || doc.GetAttribute(L"b") != L"2") std::abort();
    doc.AppendElement(L"m");
    if (doc.GetAttribute(L"a") != L"") std::abort();
    doc.LeaveElement();
    (void)doc.GetAttribute(L"a");  // scans the root's tag only up to its first "a"
    doc.SetAttribute(L"a", L"a longer value than before");
    check_lookups(doc);
    doc.SetAttribute(L"root", L"1");
    doc.SetAttribute(L"root", L"&");
    if (doc.GetAttribute(L"root") != L"&") std::abort();
    check_lookups(doc);
    check_inside(doc);
    XmlDocument fresh;
    fresh.SetDocumentText(std::u16string_view(doc.get_document_text()));
    if (dump(fresh) != dump(doc)) std::abort();
    return 0;
}

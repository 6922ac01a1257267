/*
 * Provides the helpers the document tests share. It dumps the element index as text, compares an
 * edited index with a fresh parse of the same text, converts document text to wide form, and reads
 * and writes raw bytes under a temporary directory.
 */
#include "xml_test_support.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_syntax.h"

namespace zd30::profile::test {
namespace {

// Walks one parent's children through first_child and next_sibling, with record number 0 ending a
// list. It recurses so that each subtree follows its element in tree order.
void dump_children(const XmlDocument& doc, RecordNo parent, std::ostringstream& out) {
    const ElementIndex& index = doc.index();
    for (RecordNo n = index[parent].first_child; n != 0; n = index[n].next_sibling) {
        const ElementRecord& r = index[n];
        const std::u16string& text = doc.get_document_text();
        std::wstring name;
        // The name starts after the '<' at r.start, and its length is measured no further than the
        // end of the start tag.
        zd30::encoding::decode_utf16(
            std::u16string_view(text).substr(
                r.start + 1, tag_name_length(text, r.start + 1, r.start + r.start_tag_length)),
            name);
        std::string narrow;
        zd30::encoding::encode_utf8(name, narrow);
        out << r.depth << ' ' << narrow << ' ' << r.start << ' ' << r.length << ' '
            << r.start_tag_length << ' ' << r.end_tag_length << ' '
            << (r.parent == parent ? "" : "BAD-PARENT") << '\n';
        dump_children(doc, n, out);
    }
}

}  // namespace

std::string dump_tree(const XmlDocument& doc) {
    std::ostringstream out;
    // Record 0 heads the list of top-level elements; an empty index gives an empty dump.
    if (doc.index().used() > 0) dump_children(doc, 0, out);
    return out.str();
}

bool index_matches_reparse(const XmlDocument& doc, std::string& why) {
    XmlDocument fresh;
    fresh.SetDocumentText(std::u16string_view(doc.get_document_text()));
    const std::string edited = dump_tree(doc), parsed = dump_tree(fresh);
    why = "edited:\n" + edited + "parsed:\n" + parsed;
    return edited == parsed;
}

std::wstring wide_text(const XmlDocument& doc) {
    std::wstring wide;
    zd30::encoding::decode_utf16(doc.get_document_text(), wide);
    return wide;
}

std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(ZD30_PROFILE_FIXTURES) / name;
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("zd30-profile-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zd30::profile::test

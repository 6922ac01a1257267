/*
 * Reads a profile from either form and writes text files. read_profile_file peeks at the file's
 * beginning with looks_like_json and passes the path on to the JSON path or the XML path. The JSON
 * path reads the bytes, then runs parse_json and profile_from_json. The XML path runs LoadProfile
 * into a fresh configuration, then profile_file_variant loads the file again to find the variant
 * from the text of its root tag. Errors come back as text in `error`. write_text_file goes through
 * FileReplacement's open, write and commit in that order.
 */
#include "profile/profile_json_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "hwi/device_types.h"
#include "profile/file_replacement.h"
#include "profile/profile_file.h"
#include "profile/xml_document.h"

namespace zd30::profile {
namespace {

// The UTF-8 byte-order mark, which looks_like_json skips before looking for "{".
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::size_t kSniffLength = 4096;

// The whole file at `path`; false with `error` set when it cannot be read.
bool read_bytes(const std::filesystem::path& path, std::string& bytes, std::string& error,
                std::size_t limit = std::string::npos) {
    // The deleter closes the file on every return path.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    // With the default limit of npos the whole file is read. A short read ends the loop, and
    // ferror then tells an error from the end of the file.
    while (bytes.size() < limit) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Whether the tag name at `name` is `wanted` (ASCII).
bool is_name(std::u16string_view name, std::string_view wanted) {
    // Compares each UTF-16 unit with the byte taken as unsigned. The lengths must match too, since
    // the four-iterator std::equal checks both ends.
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(),
                      [](char16_t a, char b) { return a == static_cast<unsigned char>(b); });
}

// The name of the first start tag of `text` after the declaration, comments
// and a document type; empty when there is none.
std::u16string_view root_tag_name(std::u16string_view text) {
    std::size_t at = 0;
    // Comments end at "-->", while "<?" and "<!" end at the next ">". The first other "<" opens
    // the root, and everything up to its ">" is returned.
    while ((at = text.find(u'<', at)) != std::u16string_view::npos) {
        const std::u16string_view rest = text.substr(at);
        std::size_t end = std::u16string_view::npos;
        if (rest.starts_with(u"<!--")) {
            end = text.find(u"-->", at);
        } else if (rest.starts_with(u"<?") || rest.starts_with(u"<!")) {
            end = text.find(u'>', at);
        } else {
            end = text.find(u'>', at);
            if (end == std::u16string_view::npos) return {};
            return text.substr(at + 1, end - at - 1);
        }
        if (end == std::u16string_view::npos) return {};
        at = end + 1;
    }
    return {};
}

}  // namespace

int profile_file_variant(const std::filesystem::path& path) {
    XmlDocument doc;
    // A file that cannot be loaded counts as naming no variant.
    if (!doc.LoadFile(path)) return 0;
    const std::u16string_view root = root_tag_name(doc.get_document_text());
    for (const DeviceTypeInfo& row : kDeviceTypes) {
        // The first row whose variant name equals the root tag gives the device type.
        if (is_name(root, row.variant_name)) return row.device_type;
    }
    return 0;
}

bool read_profile_xml(const std::filesystem::path& path, ProfileContent& content,
                      std::string& error) {
    // A fresh configuration makes the result independent of whatever `content` held before. The
    // device type passed to LoadProfile only names the root it looks for, and loading does not
    // depend on it.
    content.config = model::Configuration{};
    if (!LoadProfile(content.config, 0, path)) {
        error = "not readable or not a profile";
        return false;
    }
    // The file is read a second time, here only to find its root's name.
    content.device_type = profile_file_variant(path);
    return true;
}

bool read_profile_json(const model::KeyTables& tables, const std::filesystem::path& path,
                       ProfileContent& content, std::string& error) {
    std::string text;
    if (!read_bytes(path, text, error)) {
        error = "cannot read: " + error;
        return false;
    }
    Json doc;
    JsonProblem problem;
    // Short-circuits, so `problem` comes from whichever step failed first: parsing or the schema
    // check.
    if (!parse_json(text, doc, problem) || !profile_from_json(tables, doc, content, problem)) {
        error = problem_line(problem);
        return false;
    }
    return true;
}

bool read_profile_file(const model::KeyTables& tables, const std::filesystem::path& path,
                       ProfileContent& content, std::string& error) {
    std::string head;
    // With kSniffLength below the buffer size, the loop runs once, so `head` is at most one buffer
    // from the start of the file.
    if (!read_bytes(path, head, error, kSniffLength)) {
        error = "cannot read: " + error;
        return false;
    }
    return looks_like_json(head) ? read_profile_json(tables, path, content, error)
                                 : read_profile_xml(path, content, error);
}

bool looks_like_json(std::string_view text) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or all-white text is not JSON, so such a file goes to the XML path.
    return first != std::string_view::npos && text[first] == '{';
}

bool write_text_file(const std::filesystem::path& path, std::string_view text, std::string& error) {
    FileReplacement file;
    // Stops at the first step that fails; the reason is the error number the FileReplacement kept.
    if (!file.open(path) || !file.write(text) || !file.commit()) {
        error = std::strerror(file.error());
        return false;
    }
    return true;
}

}  // namespace zd30::profile

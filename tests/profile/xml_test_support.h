#pragma once
// Helpers shared by the document tests.

#include <filesystem>
#include <string>

#include "profile/xml_document.h"

namespace zd30::profile::test {

// Every element in tree order, one line each: depth, name, start, length,
// start-tag and end-tag lengths. Two documents with the same dump have the
// same element index.
std::string dump_tree(const XmlDocument& doc);

// True when the index of `doc` (built by edits) equals what parsing its text
// from scratch gives; on failure `why` holds both dumps.
bool index_matches_reparse(const XmlDocument& doc, std::string& why);

// The document's text as a wide string.
std::wstring wide_text(const XmlDocument& doc);

std::filesystem::path fixture(const std::string& name);

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh directory under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace zd30::profile::test

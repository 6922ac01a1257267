#pragma once
// Profile files in either form: a profile file (XML) or its JSON form. The
// form is told by the content, not by the name: a JSON document starts with
// "{".

#include <filesystem>
#include <string>
#include <string_view>

#include "profile/profile_json.h"

namespace zd30::profile {

// The variant (DeviceType 1..4) that the root element of the profile file
// at `path` is named after, or 0 when the file cannot be read or its root
// names none.
int profile_file_variant(const std::filesystem::path& path);

// Reads the profile file (XML) at `path` with LoadProfile, and its variant.
// False, with `error` saying why, when it cannot be read or is no profile.
bool read_profile_xml(const std::filesystem::path& path, ProfileContent& content,
                      std::string& error);

// Reads the JSON form at `path`. False, with `error` set, when the file
// cannot be read ("cannot read: " and the system's reason) or the document
// is refused (the problem's pointer and message).
bool read_profile_json(const model::KeyTables& tables, const std::filesystem::path& path,
                       ProfileContent& content, std::string& error);

// Reads a profile in whichever form the file holds.
bool read_profile_file(const model::KeyTables& tables, const std::filesystem::path& path,
                       ProfileContent& content, std::string& error);

// True when `text` (a file's beginning) is a JSON document rather than XML:
// its first character after white space and a UTF-8 mark is "{".
bool looks_like_json(std::string_view text);

// Writes `text` to `path` through a temporary file beside it that replaces
// the old file only once complete (see FileReplacement). False, with
// `error` holding the system's reason, when it could not: the old file, if
// any, is then as it was.
bool write_text_file(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace zd30::profile

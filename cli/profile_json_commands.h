#pragma once
// The commands that turn profiles into their JSON form and back and compare
// them: export, import and diff. None needs a keyboard.

#include <string>

namespace zd30::cli {

// diff's exit statuses besides 0 (the same), as diff(1) gives them: 1 the
// profiles differ, 2 one could not be read.
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitDiffTrouble = 2;

// Writes the JSON form of `profile` (a profile file or a JSON document) to
// `out`, or to standard output when `out` is empty.
void export_profile(const std::string& profile, const std::string& out);

// Reads the JSON document `in` and saves it as the profile file `out`.
// Nothing is written when the document is refused.
void import_profile(const std::string& in, const std::string& out);

// Prints one line per difference between `left` and `right` (each a profile
// file or a JSON document) and ends with kExitDiffer when there is any.
void diff_profile_files(const std::string& left, const std::string& right);

}  // namespace zd30::cli

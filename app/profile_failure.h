#pragma once
// The reason a profile could not be saved or loaded, for the message that
// tells the user. Plain C++.

#include <string>

namespace zd30::app {

// The system's error text that the XML result log `log` recorded for a file
// that could not be opened, read or written (its "file_error" entry), or
// `fallback` when the log names none.
std::wstring profile_failure_reason(const std::wstring& log, const std::wstring& fallback);

}  // namespace zd30::app

#pragma once
// The reason a profile could not be saved or loaded, for the message that
// tells the user.

#include <string>

#include "profile/profile_file.h"

namespace zd30::app {

// What went wrong, in the interface language: the system's text for a file
// that could not be opened, read or written ("No such file or directory"),
// that the file holds no profile, or where a damaged file ends or breaks.
std::wstring profile_failure_reason(const profile::ProfileFailure& failure,
                                    const std::string& language);

}  // namespace zd30::app

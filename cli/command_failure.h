#pragma once
// The one way a command of 93TKCTL fails: a message for the user (one line,
// no program name, no trailing full stop needed) and the exit status.

#include <stdexcept>
#include <string>

namespace zd30::cli {

// Exit statuses of 93TKCTL.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // no keyboard, occupied, exchange failed, bad file
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(const std::string& message, int exit_status = kExitFailed)
        : std::runtime_error(message), exit_status_(exit_status) {}
    int exit_status() const { return exit_status_; }

private:
    int exit_status_;
};

}  // namespace zd30::cli

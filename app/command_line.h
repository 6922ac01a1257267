#pragma once
// The command line of 93TK: `--language en-US|zh-CN` (the language the
// interface starts in) and `--help`. Qt's own options (-platform, -display,
// ...) belong to QApplication, which takes them out of argv; whatever is
// left after that and is none of these is refused. Plain C++.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd30::app {

// Exit code of a command line that cannot be followed (nothing is opened).
inline constexpr int kExitBadCommandLine = 2;

struct CommandLine {
    std::optional<std::string> language;  // "en-US" or "zh-CN" when given
    bool help = false;
    std::vector<std::string> others;  // arguments that are none of the options
    std::string error;                // what is wrong with an option; empty when nothing
};

// Reads `args` (the arguments after the program name). `--language` takes
// its value as the next argument or after "=" and accepts exactly "en-US"
// and "zh-CN"; a missing or other value is an error that names the
// accepted ones. `--help` and `-h` ask for the usage.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The error line for an argument that is none of the options.
std::string unknown_argument(std::string_view argument);

// What `93TK --help` prints.
const char* usage_text();

}  // namespace zd30::app

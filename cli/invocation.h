#pragma once
// The 93TKCTL command line, parsed.

#include <string>
#include <vector>

namespace zd30::cli {

struct Invocation {
    std::string command;      // "info", "write-keys", ... ; "help" for --help
    std::string file;         // the PROFILE or FILE operand
    std::string second_file;  // the second operand; empty when there is none
    bool csv = false;         // counters --csv
    std::string heatmap;      // counters --heatmap FILE.png; empty without it
    int layer = -1;           // show --layer N (0..5); -1 all layers
};

// Parses argv. Throws CommandFailure with kExitUsage for an unknown command
// or option, a missing, empty or extra operand, a bad --layer value or an
// empty --heatmap file name.
Invocation parse_invocation(int argc, const char* const* argv);

// The --help text: every command and option.
std::string usage_text();

}  // namespace zd30::cli

#pragma once
// The commands of 93TKCTL, in one table that parsing, --help and dispatch
// all read. Each command prints its result on stdout and throws
// CommandFailure when it cannot do its work.

#include <span>
#include <string_view>

#include "cli/invocation.h"

namespace zd30::cli {

struct Command {
    std::string_view name;
    std::string_view operand = {};         // "PROFILE" or "FILE"; empty for a command without one
    std::string_view second_operand = {};  // a second file after the first, or empty
    bool second_optional = false;          // the second file may be left out
    bool takes_csv = false;                // accepts --csv
    bool takes_layer = false;              // accepts --layer N
    bool takes_heatmap = false;            // accepts --heatmap FILE.png
    // Options that select the command wherever they stand ("--help", "-h");
    // the first is shown in the help.
    std::string_view option = {};
    std::string_view short_option = {};
    // What the command does; every line after the first is shown under it.
    std::string_view help = {};
    void (*run)(const Invocation& invocation) = nullptr;
};

// Every command, in the order --help lists them.
std::span<const Command> commands();

// The command called `name`, or null.
const Command* find_command(std::string_view name);

// Runs the parsed command line.
void run_invocation(const Invocation& invocation);

}  // namespace zd30::cli

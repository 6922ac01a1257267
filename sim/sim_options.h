// The 93TKSIM command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sim/sim_keyboard.h"
#include "sim/sim_server.h"

namespace zd30::sim {

struct SimOptions {
    ServerOptions server;
    ReplyFaults faults;
    std::string version;  // empty: "<variant name> V1.00"
    std::vector<std::pair<int, std::int32_t>> presses;
    std::string counters_file;
    bool help = false;
};

// Parses argv. False with an error text for a missing or bad value, an
// unknown option, or a missing --dir / --variant (unless --help).
bool parse_options(int argc, const char* const* argv, SimOptions& options, std::string& error);

// The --help text.
std::string usage_text();

}  // namespace zd30::sim

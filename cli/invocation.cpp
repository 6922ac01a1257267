#include "cli/invocation.h"

#include <array>
#include <charconv>
#include <string_view>

#include "cli/command_failure.h"
#include "model/key_codes.h"

namespace zd30::cli {
namespace {

struct CommandShape {
    std::string_view name;
    bool needs_file;
    bool takes_csv;
    bool takes_layer;
};

constexpr std::array<CommandShape, 8> kCommands{{
    {"help", false, false, false},
    {"info", false, false, false},
    {"write-keys", true, false, false},
    {"write-backlight", true, false, false},
    {"read", true, false, false},
    {"counters", false, true, false},
    {"show", true, false, true},
    {"firmware", true, false, false},
}};

[[noreturn]] void usage_error(const std::string& message) {
    throw CommandFailure(message + " (see 93TKCTL --help)", kExitUsage);
}

const CommandShape& shape_of(std::string_view name) {
    for (const CommandShape& shape : kCommands) {
        if (shape.name == name) return shape;
    }
    usage_error("unknown command \"" + std::string(name) + "\"");
}

int parse_layer(std::string_view text) {
    int layer = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), layer);
    if (error != std::errc() || end != text.data() + text.size() || !model::is_layer_index(layer)) {
        usage_error("--layer needs a layer 0..5, not \"" + std::string(text) + "\"");
    }
    return layer;
}

}  // namespace

Invocation parse_invocation(int argc, const char* const* argv) {
    Invocation inv;
    std::vector<std::string_view> operands;
    bool have_layer = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            inv.command = "help";
            return inv;
        }
        if (arg == "--csv") {
            inv.csv = true;
        } else if (arg == "--layer") {
            if (i + 1 >= argc) usage_error("--layer needs a value");
            inv.layer = parse_layer(argv[++i]);
            have_layer = true;
        } else if (arg.starts_with("--layer=")) {
            inv.layer = parse_layer(arg.substr(8));
            have_layer = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            usage_error("unknown option \"" + std::string(arg) + "\"");
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.empty()) usage_error("no command given");
    inv.command = operands.front();
    const CommandShape& shape = shape_of(inv.command);
    const std::size_t wanted = shape.needs_file ? 2 : 1;
    if (operands.size() < wanted) usage_error(inv.command + " needs a file name");
    if (operands.size() > wanted) usage_error("too many arguments for " + inv.command);
    if (shape.needs_file) inv.file = operands[1];
    if (inv.csv && !shape.takes_csv) usage_error("--csv goes with counters only");
    if (have_layer && !shape.takes_layer) usage_error("--layer goes with show only");
    return inv;
}

const char* usage_text() {
    return "Usage: 93TKCTL COMMAND [ARGUMENTS]\n"
           "Configures a 93TK keyboard from the command line: the attached keyboard, or the\n"
           "simulated one in the socket directory named by ZD30_HID_DIR.\n"
           "\n"
           "Commands:\n"
           "  info                     variant number and name, version text, interface path\n"
           "  write-keys PROFILE       load the profile and write its key assignments to the "
           "keyboard\n"
           "  write-backlight PROFILE  load the profile and write its backlight colours\n"
           "  read PROFILE             read keys and backlight from the keyboard, save them as "
           "PROFILE\n"
           "  counters [--csv]         key-press counts with captions, the most and least pressed "
           "key;\n"
           "                           --csv prints key,caption,count,most,least rows\n"
           "  show PROFILE [--layer N] every key's kind and assignment in the profile (all six\n"
           "                           layers, or layer N of 0..5); needs no keyboard\n"
           "  firmware FILE            check the file (name prefix of the attached variant, every\n"
           "                           record's hex digits and Intel HEX checksum), then stream "
           "it\n"
           "  help, --help             this text\n"
           "\n"
           "Long operations draw a progress bar on stderr when it is a terminal.\n"
           "Exit status: 0 success; 1 failure (no keyboard, keyboard busy or not answering,\n"
           "failed exchange, bad or unreadable file), with one line on stderr; 2 bad command "
           "line.\n"
           "Environment: ZD30_HID_DIR (socket directory of a simulated keyboard),\n"
           "ZD30_HID_READ_TIMEOUT_MS (how long a read from the keyboard may wait, default 3000).\n";
}

}  // namespace zd30::cli

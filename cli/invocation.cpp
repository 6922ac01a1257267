/*
 * Turns argv into an Invocation and builds the --help text, both driven by the table that
 * commands() returns. parse_invocation scans the arguments once: an option that selects a command
 * ends the scan at once, --csv, --layer and --heatmap fill their fields, and every other word
 * becomes an operand, the first of which names the command. Only after the scan, when the command
 * is known, are the operand count and the options checked against that command's fields. Every
 * rejection goes through usage_error, so it leaves as a CommandFailure with kExitUsage.
 */
#include "cli/invocation.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "cli/command_failure.h"
#include "cli/commands.h"
#include "model/key_codes.h"

namespace zd30::cli {
namespace {

constexpr std::string_view kCsvOption = "--csv";
constexpr std::string_view kLayerOption = "--layer";
constexpr std::string_view kHeatmapOption = "--heatmap";
constexpr std::string_view kHeatmapValue = "FILE.png";

// Width of the help's first column, which names a command and its arguments.
constexpr std::size_t kSynopsisWidth = 27;
constexpr std::string_view kHelpIndent = "  ";

// Each usage message ends with a pointer to the help, and the throw means no caller continues
// after it.
[[noreturn]] void usage_error(const std::string& message) {
    throw CommandFailure(message + " (see 93TKCTL --help)", kExitUsage);
}

// Returns a reference because an unknown name never comes back as null: it becomes a usage error
// here.
const Command& command_called(std::string_view name) {
    const Command* command = find_command(name);
    if (command == nullptr) usage_error("unknown command \"" + std::string(name) + "\"");
    return *command;
}

// The command that `option` selects wherever it stands, or null.
const Command* command_selected_by(std::string_view option) {
    // Commands with an empty option are skipped, and the first match in table order wins.
    for (const Command& command : commands()) {
        if (!command.option.empty() && (option == command.option || option == command.short_option))
            return &command;
    }
    return nullptr;
}

// The names of the commands that accept an option, joined by " and ".
std::string names_of(bool Command::*accepts) {
    // The member pointer picks the flag to test, so one loop serves --csv, --layer and --heatmap;
    // with two such commands x and y it gives "x and y", and an empty string when none accepts the
    // option.
    std::string names;
    for (const Command& command : commands()) {
        if (!(command.*accepts)) continue;
        if (!names.empty()) names += " and ";
        names += command.name;
    }
    return names;
}

// The value of `option` when argv[i] gives it, as "--option VALUE" (which
// takes the next argument too: i moves on to it) or "--option=VALUE";
// nothing when argv[i] is another argument.
std::optional<std::string_view> option_value(std::string_view option, int argc,
                                             const char* const* argv, int& i) {
    // "--layer 3" returns "3" and moves i past the value so the loop does not take it as an
    // operand; "--layer=3" returns "3" without moving i; "--layerx" does not match because the
    // character after the name must be '='; "--layer" as the last argument is a usage error.
    const std::string_view arg = argv[i];
    if (arg == option) {
        if (i + 1 >= argc) usage_error(std::string(option) + " needs a value");
        return std::string_view(argv[++i]);
    }
    if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
    return std::nullopt;
}

int parse_layer(std::string_view text) {
    int layer = -1;
    // The whole text must parse: "3x" stops before the x and fails the end check, and "", "+3" or
    // " 3" fail inside from_chars; a number that is_layer_index refuses is also a usage error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), layer);
    if (error != std::errc() || end != text.data() + text.size() || !model::is_layer_index(layer)) {
        usage_error(std::string(kLayerOption) + " needs a layer 0..5, not \"" + std::string(text) +
                    "\"");
    }
    return layer;
}

// "show PROFILE [--layer N]", "help, --help".
std::string synopsis(const Command& command) {
    // For a command "show" with operand "PROFILE" that takes --layer, this gives "show PROFILE
    // [--layer N]"; an optional second operand is bracketed, a required one is not.
    std::string text(command.name);
    if (!command.option.empty()) text.append(", ").append(command.option);
    if (!command.operand.empty()) text.append(" ").append(command.operand);
    if (command.second_optional) {
        text.append(" [").append(command.second_operand).append("]");
    } else if (!command.second_operand.empty()) {
        text.append(" ").append(command.second_operand);
    }
    if (command.takes_csv) text.append(" [").append(kCsvOption).append("]");
    if (command.takes_layer) text.append(" [").append(kLayerOption).append(" N]");
    if (command.takes_heatmap) {
        text.append(" [").append(kHeatmapOption).append(" ").append(kHeatmapValue).append("]");
    }
    return text;
}

// One command's rows of the help: the synopsis, then the help lines in the
// second column.
std::string help_rows(const Command& command) {
    std::string first = synopsis(command);
    // This pads to 27 characters, or to one past the length of a synopsis of 26 or more, so the
    // help column is always preceded by at least one space.
    first.resize(std::max(first.size() + 1, kSynopsisWidth), ' ');
    std::string rows(kHelpIndent);
    rows += first;
    std::string_view help = command.help;
    // The loop runs at least once, so a command with empty help still ends its row with a newline.
    // Every later line is indented to the help column, and a trailing '\n' in the help adds no
    // empty row because the remaining text is then empty.
    for (bool first_line = true; !help.empty() || first_line; first_line = false) {
        const std::size_t end = help.find('\n');
        if (!first_line) rows.append(kHelpIndent).append(kSynopsisWidth, ' ');
        rows.append(help.substr(0, end)).append("\n");
        help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
    }
    return rows;
}

}  // namespace

Invocation parse_invocation(int argc, const char* const* argv) {
    Invocation inv;
    std::vector<std::string_view> operands;
    bool have_layer = false;
    bool have_heatmap = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A selecting option wins wherever it stands, and the arguments after it are never
        // checked; a bad argument before it has already thrown.
        if (const Command* selected = command_selected_by(arg)) {
            inv.command = selected->name;
            return inv;
        }
        if (arg == kCsvOption) {
            inv.csv = true;
        } else if (const auto layer = option_value(kLayerOption, argc, argv, i)) {
            inv.layer = parse_layer(*layer);
            have_layer = true;
        } else if (const auto heatmap = option_value(kHeatmapOption, argc, argv, i)) {
            // "--heatmap=" gets here with an empty value, which this rejects.
            if (heatmap->empty()) usage_error(std::string(kHeatmapOption) + " needs a file name");
            inv.heatmap = *heatmap;
            have_heatmap = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            usage_error("unknown option \"" + std::string(arg) + "\"");
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.empty()) usage_error("no command given");
    inv.command = operands.front();
    const Command& command = command_called(inv.command);
    const bool needs_file = !command.operand.empty();
    const bool takes_second = !command.second_operand.empty();
    // The command name counts as one operand. A command with one file and an optional second has
    // most 3 and least 2; a command without operands has most 1 and least 1.
    const std::size_t most = 1 + (needs_file ? 1 : 0) + (takes_second ? 1 : 0);
    const std::size_t least = most - (takes_second && command.second_optional ? 1 : 0);
    if (operands.size() < least) {
        usage_error(inv.command + (takes_second ? " needs two file names" : " needs a file name"));
    }
    if (operands.size() > most) usage_error("too many arguments for " + inv.command);
    if (needs_file) inv.file = operands[1];
    if (operands.size() > 2) inv.second_file = operands[2];
    // An argument "" is not an option, so it reaches the operands and must be refused here.
    if ((needs_file && inv.file.empty()) || (operands.size() > 2 && inv.second_file.empty()))
        usage_error(inv.command + " needs a file name, not \"\"");
    // These checks wait until after the scan because an option may come before the command name.
    if (inv.csv && !command.takes_csv)
        usage_error(std::string(kCsvOption) + " goes with " + names_of(&Command::takes_csv) +
                    " only");
    if (have_layer && !command.takes_layer)
        usage_error(std::string(kLayerOption) + " goes with " + names_of(&Command::takes_layer) +
                    " only");
    if (have_heatmap && !command.takes_heatmap)
        usage_error(std::string(kHeatmapOption) + " goes with " +
                    names_of(&Command::takes_heatmap) + " only");
    return inv;
}

// The table rows come first, then the fixed notes on exit status and environment.
std::string usage_text() {
    std::string text =
        "Usage: 93TKCTL COMMAND [ARGUMENTS]\n"
        "Configures a 93TK keyboard from the command line: the attached keyboard, or the\n"
        "simulated one in the socket directory named by ZD30_HID_DIR.\n"
        "\n"
        "Commands:\n";
    for (const Command& command : commands()) text += help_rows(command);
    text +=
        "\n"
        "Long operations draw a progress bar on stderr when it is a terminal.\n"
        "Exit status: 0 success; 1 failure (no keyboard, keyboard busy or not answering,\n"
        "failed exchange, bad or unreadable file), with one line on stderr; 2 bad command line.\n"
        "diff exits 0 when the profiles are the same, 1 when they differ, 2 on trouble.\n"
        "Environment: ZD30_HID_DIR (socket directory of a simulated keyboard),\n"
        "ZD30_HID_READ_TIMEOUT_MS (how long a read from the keyboard may wait, default 3000).\n";
    return text;
}

}  // namespace zd30::cli

/*
 * Turns the arguments left after the program name into a CommandLine. Options set its fields, and
 * every other argument goes to `others` for the caller to refuse. Only the first option error is
 * kept, and parsing always runs to the last argument. The file also builds the line for an unknown
 * argument and the usage text.
 */
#include "app/command_line.h"

#include <array>

#include "model/language.h"

namespace zd30::app {
namespace {

constexpr std::string_view kLanguageOption = "--language";
constexpr std::string_view kLanguageAssignment = "--language=";
constexpr std::array<std::string_view, 2> kLanguages{model::kLanguageEnglish,
                                                     model::kLanguageChinese};
constexpr const char* kAccepted = "accepted: en-US, zh-CN";

// The match is exact and case-sensitive, so "en-us" is refused.
bool accepted_language(std::string_view value) {
    for (const std::string_view language : kLanguages) {
        if (value == language) return true;
    }
    return false;
}

// The first error wins, but a later valid value still sets the language: "--language fr --language
// en-US" gives "en-US" with the error about "fr".
void take_language(CommandLine& line, std::string_view value) {
    if (accepted_language(value)) {
        line.language = std::string(value);
    } else if (line.error.empty()) {
        line.error = "unknown language \"" + std::string(value) + "\" (" + kAccepted + ")";
    }
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Asking for help does not stop parsing, so later errors are still recorded.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == kLanguageOption) {
            // The value is taken with ++i, so it is not read again as an option. A trailing
            // "--language" with nothing after it is an error.
            if (i + 1 < args.size()) {
                take_language(line, args[++i]);
            } else if (line.error.empty()) {
                line.error = std::string(kLanguageOption) + " needs a language (" + kAccepted + ")";
            }
        } else if (arg.starts_with(kLanguageAssignment)) {
            // "--language=" with nothing after it passes an empty value, which is refused as an
            // unknown language "".
            take_language(line, arg.substr(kLanguageAssignment.size()));
        } else {
            line.others.emplace_back(arg);
        }
    }
    return line;
}

std::string unknown_argument(std::string_view argument) {
    return "unknown argument \"" + std::string(argument) + "\" (see 93TK --help)";
}

const char* usage_text() {
    return "Usage: 93TK [--language en-US|zh-CN]\n"
           "Configures the programmable 68-key 93TK keyboard.\n"
           "\n"
           "  --language en-US|zh-CN  start in English or in Simplified Chinese\n"
           "                          (without it 93TK starts in Simplified Chinese;\n"
           "                          the window's language button switches later)\n"
           "  -h, --help              print this help and exit\n"
           "\n"
           "Qt's own options (-platform, -display, ...) are accepted as well.\n"
           "Environment: ZD30_HID_DIR (a simulated keyboard's socket directory),\n"
           "ZD30_HID_READ_TIMEOUT_MS (how long one read from the keyboard may wait).\n"
           "Exit status: 0 after the window closed; 1 without a keyboard; 2 when the\n"
           "faces cannot be loaded or the command line cannot be followed.\n";
}

}  // namespace zd30::app

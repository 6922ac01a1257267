/*
 * Parses the simulator's command line into a SimOptions. Arguments are read left to right, and
 * options that take a value consume the next argument. Numbers must use the whole text and fit a
 * range; a later repeat of a scalar option overrides an earlier one, while --press entries
 * accumulate. Three report-count options share one parse branch through a pointer to their field.
 * The required-option check runs only after every argument is accepted, and is skipped when help
 * was asked for.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace zd30::sim {

namespace {

// from_chars must succeed and consume the whole text, and the result must lie in low..high. "12"
// passes for 1..68, while "12x", "+5", " 5" and "99999999999" all fail.
template <typename T>
bool parse_number(std::string_view text, T& value, T low, T high) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value >= low && value <= high;
}

// The field an option that counts received reports sets, or null.
long* report_count_option(std::string_view option, ServerOptions& server) {
    // A pointer to the field lets the caller parse any of the three into its ServerOptions member
    // in one branch.
    if (option == "--stop-after") return &server.stop_after;
    if (option == "--unplug-after") return &server.unplug_after;
    if (option == "--hang-up-after") return &server.hang_up_after;
    return nullptr;
}

}  // namespace

// The ranges it gives for --variant and --press are the ones parse_options enforces.
std::string usage_text() {
    return "Usage: 93TKSIM --dir DIR --variant N [options]\n"
           "Serves one simulated 93TK keyboard of variant N (1..4) in the socket directory DIR\n"
           "(set ZD30_HID_DIR=DIR for the program; DIR is created when it does not exist), next\n"
           "to the composite device's interfaces 0 and 2 and one unrelated HID device. The files\n"
           "appear once the keyboard is ready;\n"
           "SIGINT or SIGTERM removes them (an unplug) and ends the simulator.\n"
           "\n"
           "Options:\n"
           "  --version TEXT      version text the keyboard reports\n"
           "  --state FILE        keep key table, backlight and counters in FILE across runs\n"
           "  --trace             print every received report on stdout\n"
           "  --press KEY=N       count N presses of key KEY (1..68); may be repeated\n"
           "  --counters FILE     add counts from FILE, lines \"KEY COUNT\"\n"
           "Faults:\n"
           "  --stop-after N      answer nothing after N received reports\n"
           "  --unplug-after N    unplug (remove files, close connections, exit) after N reports\n"
           "  --hang-up-after N   answer N reports, then close the keyboard's connection when\n"
           "                      the next one arrives (and every later connection at its\n"
           "                      first); the files stay: a broken connection, not an unplug\n"
           "  --garbage           send out-of-range and malformed records before the real ones,\n"
           "                      and a version reply without terminating zero\n"
           "  --endless           reply streams never send their end report\n"
           "  --slow MS           wait MS milliseconds before every reply report\n"
           "  --refuse            the keyboard's socket refuses connections (an occupied "
           "keyboard)\n"
           "On exit the firmware summary (records, bytes, bad records) is printed on stdout.\n";
}

// Returns false at the first bad argument, with error set and options left partly filled.
bool parse_options(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    bool have_variant = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the next argument as this option's value and advances i past it; at the end of
        // argv it sets the error instead.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // --help only sets a flag. The remaining arguments are still parsed, so a bad one after it
        // still fails.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--trace") {
            options.server.trace = true;
        } else if (option == "--garbage") {
            options.faults.garbage = true;
        } else if (option == "--endless") {
            options.faults.endless = true;
        } else if (option == "--refuse") {
            options.server.refuse = true;
        } else if (option == "--dir") {
            if (!value(v)) return false;
            options.server.dir = v;
        } else if (option == "--variant") {
            if (!value(v)) return false;
            // The value goes straight into server.variant, and have_variant records that it was
            // given, since the field has a default.
            if (!parse_number(v, options.server.variant, 1, 4)) {
                error = "--variant must be 1, 2, 3 or 4, not \"" + std::string(v) + "\"";
                return false;
            }
            have_variant = true;
        } else if (option == "--version") {
            if (!value(v)) return false;
            options.version = v;
        } else if (option == "--state") {
            if (!value(v)) return false;
            options.server.state_file = v;
        } else if (option == "--counters") {
            if (!value(v)) return false;
            options.counters_file = v;
        } else if (option == "--press") {
            if (!value(v)) return false;
            // Splits at the first '='. "5=" and "=3" fail because an empty number does not parse,
            // and a second '=' makes the count text invalid.
            const auto eq = v.find('=');
            int key = 0;
            std::int32_t times = 0;
            if (eq == std::string_view::npos || !parse_number(v.substr(0, eq), key, 1, 68) ||
                !parse_number(v.substr(eq + 1), times, 0, INT32_MAX)) {
                error =
                    "--press needs KEY=N with KEY 1..68 and N >= 0, not \"" + std::string(v) + "\"";
                return false;
            }
            options.presses.emplace_back(key, times);
        } else if (long* count = report_count_option(option, options.server)) {
            if (!value(v)) return false;
            // 0L and 1000000000L make T long, matching the fields.
            if (!parse_number(v, *count, 0L, 1000000000L)) {
                error = std::string(option) + " needs a number of reports, not \"" +
                        std::string(v) + "\"";
                return false;
            }
        } else if (option == "--slow") {
            if (!value(v)) return false;
            if (!parse_number(v, options.server.slow_ms, 0, 60000)) {
                error = "--slow needs milliseconds 0..60000, not \"" + std::string(v) + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + std::string(option) + "\"";
            return false;
        }
    }
    // With --help the required options are not checked.
    if (options.help) return true;
    if (options.server.dir.empty() || !have_variant) {
        error = "--dir and --variant are required";
        return false;
    }
    return true;
}

}  // namespace zd30::sim

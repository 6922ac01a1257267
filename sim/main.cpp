// 93TKSIM: a simulated keyboard in a socket directory.
#include <csignal>
#include <cstdio>

#include "hwi/device_types.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"
#include "sim/sim_state_file.h"

namespace {

// Points at the server only while run() executes, so the signal handler can stop it; it is cleared
// before the server goes out of scope.
zd30::sim::SimServer* g_server = nullptr;

// Only stop() is called from the handler; installed for SIGINT and SIGTERM.
extern "C" void on_signal(int) {
    if (g_server != nullptr) g_server->stop();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "93TKSIM: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zd30::sim;
    SimOptions options;
    std::string error;
    // A parse error prints the message followed by the usage text and exits with 2.
    if (!parse_options(argc, argv, options, error)) return fail(error + "\n" + usage_text());
    if (options.help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    KeyboardState state;
    if (!options.server.state_file.empty() && !load_state(options.server.state_file, state, error))
        return fail(error);
    // Counters load into the same state after the state file, so they override whatever it held.
    if (!options.counters_file.empty() && !load_counters(options.counters_file, state, error))
        return fail(error);
    // Without a version option the version is the variant's name followed by " V1.00".
    const std::string version =
        options.version.empty() ? std::string(zd30::variant_name(options.server.variant)) + " V1.00"
                                : options.version;
    SimKeyboard keyboard(options.server.variant, version, std::move(state));
    keyboard.set_faults(options.faults);
    // Presses are applied before the server starts, so clients see them from the first connection.
    for (auto [key, times] : options.presses) keyboard.press(key, times);

    SimServer server(options.server, keyboard);
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Ignoring SIGPIPE makes writes to a closed socket fail instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!server.start(error)) return fail(error);

    server.run();
    g_server = nullptr;

    // A failed save is reported, but the exit code is still 0.
    if (!options.server.state_file.empty() &&
        !save_state(options.server.state_file, keyboard.state(), error))
        std::fprintf(stderr, "93TKSIM: %s\n", error.c_str());
    const auto& firmware = keyboard.firmware();
    std::printf("93TKSIM firmware: %ld records, %ld bytes, %ld bad records\n", firmware.records,
                firmware.bytes, firmware.bad_records);
    return 0;
}

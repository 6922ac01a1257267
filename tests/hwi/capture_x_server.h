#pragma once
// An X server of a capture test's own (Xvfb on a free display), typed to with
// xdotool; stopped when the object goes away.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

namespace zd30::test {

class CaptureXServer {
public:
    // Starts Xvfb on the first free display from `first_display` on (shifted
    // by the process id, so that test processes side by side do not meet).
    explicit CaptureXServer(int first_display) {
        namespace fs = std::filesystem;
        using namespace std::chrono_literals;
        if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) return;
        const int first = first_display + getpid() % 50;
        for (int n = first; n < first + 100 && !server_; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            auto server = std::make_unique<test_support::ChildProcess>(
                kXvfb, std::vector<std::string>{":" + std::to_string(n), "-nolisten", "tcp"});
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && server->running() && !fs::exists(socket); ++i) {
                std::this_thread::sleep_for(50ms);
            }
            if (server->running() && fs::exists(socket)) {
                server_ = std::move(server);
                display_ = ":" + std::to_string(n);
            }
        }
    }

    // Empty when no server started (Xvfb or xdotool missing, no free display).
    const std::string& display() const { return display_; }

    // Runs xdotool with `args` on this display; its complaint when it fails.
    std::string xdotool(const std::vector<std::string>& args) const {
        const auto result = test_support::run_command(kXdotool, args, {"DISPLAY=" + display_},
                                                      std::chrono::seconds(10));
        return result.exit_status == 0 ? std::string() : "xdotool failed: " + result.err;
    }

private:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    static constexpr const char* kXdotool = "/usr/bin/xdotool";

    std::unique_ptr<test_support::ChildProcess> server_;
    std::string display_;
};

}  // namespace zd30::test

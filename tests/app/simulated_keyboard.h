#pragma once
// A simulated keyboard served from a temporary socket directory on a thread
// of its own, for the tests of start-up and the main window.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "sim/sim_server.h"
#include "tests/support/temp_dir.h"

namespace zd30::app {

struct SimulatedKeyboardSetup {
    int variant = 4;
    bool refuse = false;              // the keyboard's socket refuses connections
    long stop_after = -1;             // >= 0: answer nothing after this many reports
    std::map<int, int> presses = {};  // key -> presses counted before serving
    long unplug_after = -1;           // >= 0: unplugged after this many reports
    long hang_up_after = -1;          // >= 0: its connection breaks after this many reports
    bool garbage = false;             // malformed records and data reports in its replies
    int slow_ms = 0;                  // pause before every reply report
};

class SimulatedKeyboard {
public:
    explicit SimulatedKeyboard(const SimulatedKeyboardSetup& setup)
        : keyboard_(setup.variant, "93TK(TCLR) V1.00") {
        for (const auto& [key, times] : setup.presses) keyboard_.press(key, times);
        sim::ServerOptions options;
        options.dir = dir_;
        options.variant = setup.variant;
        options.refuse = setup.refuse;
        options.stop_after = setup.stop_after;
        options.unplug_after = setup.unplug_after;
        options.hang_up_after = setup.hang_up_after;
        options.slow_ms = setup.slow_ms;
        keyboard_.set_faults({.garbage = setup.garbage, .endless = false});
        server_ = std::make_unique<sim::SimServer>(options, keyboard_);
        std::string error;
        if (!server_->start(error)) ADD_FAILURE() << error;
        thread_ = std::thread([this] { server_->run(); });
    }
    explicit SimulatedKeyboard(int variant, bool refuse = false)
        : SimulatedKeyboard(SimulatedKeyboardSetup{.variant = variant, .refuse = refuse}) {}
    ~SimulatedKeyboard() { unplug(); }

    // Stops serving and removes the keyboard's files, as unplugging it does.
    void unplug() {
        if (!server_) return;
        server_->stop();
        thread_.join();
        server_.reset();
    }

    const std::string& dir() const { return dir_; }
    // The keyboard's state; only while it is unplugged.
    const sim::KeyboardState& state() const { return keyboard_.state(); }

private:
    test_support::TempDir scratch_{"app"};
    std::string dir_ = scratch_.path().string();
    sim::SimKeyboard keyboard_;
    std::unique_ptr<sim::SimServer> server_;
    std::thread thread_;
};

}  // namespace zd30::app

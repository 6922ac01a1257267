// A simulated keyboard served in a temporary socket directory on a thread
// of the test process, and a device object pointed at that directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_socket_dir.h"
#include "sim/sim_server.h"

namespace zd30::test {

class SimulatedKeyboard {
public:
    explicit SimulatedKeyboard(sim::ServerOptions options, sim::ReplyFaults faults = {},
                               sim::KeyboardState state = {}, std::string version = "93TK SIM 1.2")
        : keyboard_(options.variant, std::move(version), std::move(state)) {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("93tksim-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        options.dir = dir_.string();
        keyboard_.set_faults(faults);
        server_ = std::make_unique<sim::SimServer>(options, keyboard_);
        std::string error;
        started_ = server_->start(error);
        EXPECT_TRUE(started_) << error;
        if (started_) thread_ = std::thread([this] { server_->run(); });
    }
    ~SimulatedKeyboard() {
        stop();
        std::filesystem::remove_all(dir_);
    }
    // Stops serving and removes the files (an unplug).
    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
        server_.reset();
    }
    // A device object that discovers through this directory only.
    std::unique_ptr<CZD30HWI> device() const {
        return std::make_unique<CZD30HWI>(std::make_shared<SocketDirBackend>(dir_.string()));
    }
    // Keyboard state; only to be used while the server is stopped or idle.
    sim::SimKeyboard& keyboard() { return keyboard_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    sim::SimKeyboard keyboard_;
    std::filesystem::path dir_;
    std::unique_ptr<sim::SimServer> server_;
    std::thread thread_;
    bool started_ = false;
};

}  // namespace zd30::test

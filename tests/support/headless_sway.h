#pragma once
// A Wayland desktop of a test's own: a headless sway (no screen, software
// drawing) with a virtual pointer and keyboard on its seat, reached through
// its sockets; swaymsg drives it and wtype types on it.
//
// sway refuses to run as root; a test run as root starts it as an
// unprivileged user, created when missing.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace zd30::test_support {

class HeadlessSway {
public:
    // Makes the desktop's folder; start() starts it.
    HeadlessSway();
    ~HeadlessSway();  // stops sway and removes its folder
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Starts sway with `config` (lines of sway's configuration; windows get
    // no borders) and waits until clients can connect and the seat has its
    // devices. False, with `why`, when it does not start.
    bool start(const std::string& config, std::string& why);

    // The environment of a client of this desktop.
    std::vector<std::string> env() const;
    // The socket clients connect to (an absolute WAYLAND_DISPLAY).
    const std::filesystem::path& display() const { return display_; }
    // A folder sway's user may write to, for files its commands leave.
    const std::filesystem::path& folder() const { return folder_; }
    // What sway printed.
    std::string output() const;

    RunResult swaymsg(const std::vector<std::string>& args) const;
    // Types with wtype; false (with wtype's complaint on standard error)
    // when it fails.
    bool wtype(const std::vector<std::string>& args) const;

private:
    bool find_sockets();

    std::filesystem::path folder_;
    std::filesystem::path runtime_dir_;
    std::filesystem::path display_;
    std::filesystem::path command_socket_;
    std::unique_ptr<ChildProcess> sway_;
    std::unique_ptr<ChildProcess> devices_;
};

}  // namespace zd30::test_support

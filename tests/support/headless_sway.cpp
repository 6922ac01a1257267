/*
 * Runs a private headless sway in a temporary folder and waits until it can be used. start()
 * checks the tools, picks the user sway runs as, writes the config and launches sway. It then
 * polls the runtime folder for the sockets, starts a device helper and waits for its "ready" line.
 * The socket paths found there feed env(), swaymsg() and wtype(), and the destructor stops the
 * helper before sway, then removes the folder.
 */
#include "tests/support/headless_sway.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

namespace zd30::test_support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kSway = "/usr/bin/sway";
const std::string kSwaymsg = "/usr/bin/swaymsg";
const std::string kWtype = "/usr/bin/wtype";
const std::string kSetpriv = "/usr/bin/setpriv";
// The user sway runs as when the test runs as root.
const std::string kSwayUser = "zd30sway";

// Tests the condition first and then every 100 ms, giving up only when a failing check comes after
// the limit.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The unprivileged user sway runs as, created when missing.
bool sway_user(uid_t& uid, gid_t& gid, std::string& why) {
    if (getpwnam(kSwayUser.c_str()) == nullptr) {
        const RunResult made = run_command(
            "/usr/sbin/useradd",
            {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kSwayUser}, {}, 30s);
        // A failed useradd is still accepted when the user exists afterwards.
        if (made.exit_status != 0 && getpwnam(kSwayUser.c_str()) == nullptr) {
            why = "cannot create the user " + kSwayUser + ": " + made.err;
            return false;
        }
    }
    const passwd* user = getpwnam(kSwayUser.c_str());
    uid = user->pw_uid;
    gid = user->pw_gid;
    return true;
}

}  // namespace

HeadlessSway::HeadlessSway() {
    char folder[] = "/tmp/zd30-sway-XXXXXX";
    if (mkdtemp(folder) != nullptr) folder_ = folder;
}

HeadlessSway::~HeadlessSway() {
    // The device helper, started with sway's client environment, is stopped before sway itself.
    devices_.reset();
    sway_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool HeadlessSway::start(const std::string& config, std::string& why) {
    for (const std::string& tool : {kSway, kSwaymsg, kWtype}) {
        if (!fs::exists(tool)) {
            why = tool + " is missing: run scripts/deps";
            return false;
        }
    }
    uid_t uid = geteuid();
    gid_t gid = getegid();
    // As root, uid and gid are replaced with the unprivileged user's; otherwise the current ones
    // are kept.
    const bool as_root = uid == 0;
    if (as_root && !sway_user(uid, gid, why)) return false;
    if (folder_.empty()) {
        why = "no folder for sway";
        return false;
    }
    runtime_dir_ = folder_ / "runtime";
    fs::create_directory(runtime_dir_);
    std::ofstream(folder_ / "config") << "default_border none\n"
                                         "default_floating_border none\n"
                                         "focus_follows_mouse no\n"
                                      << config << '\n';
    // The runtime folder is made private with mode 0700, and both folders are handed to sway's
    // user below.
    chmod(folder_.c_str(), 0755);
    chmod(runtime_dir_.c_str(), 0700);
    if (chown(folder_.c_str(), uid, gid) != 0 || chown(runtime_dir_.c_str(), uid, gid) != 0) {
        why = "the sway folder cannot be given to its user";
        return false;
    }
    std::vector<std::string> args{"-c", (folder_ / "config").string()};
    std::string program = kSway;
    if (as_root) {
        program = kSetpriv;
        // setpriv switches to the user's ids and clears supplementary groups before running sway,
        // so the command reads: setpriv --reuid=U --regid=G --clear-groups /usr/bin/sway -c
        // <folder>/config.
        args.insert(args.begin(), {"--reuid=" + std::to_string(uid),
                                   "--regid=" + std::to_string(gid), "--clear-groups", kSway});
    }
    // HOME and XDG_RUNTIME_DIR point into the folder, and the empty WAYLAND_DISPLAY and DISPLAY
    // hide any desktop the test itself runs under.
    sway_ = std::make_unique<ChildProcess>(
        program, args,
        std::vector<std::string>{"HOME=" + folder_.string(),
                                 "XDG_RUNTIME_DIR=" + runtime_dir_.string(),
                                 "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                                 "WLR_LIBINPUT_NO_DEVICES=1", "WAYLAND_DISPLAY=", "DISPLAY="},
        (folder_ / "sway.out").string());
    if (!wait_until([this] { return find_sockets(); }, 20s)) {
        why = "sway did not start; its output:\n" + output();
        return false;
    }
    const fs::path devices_out = folder_ / "devices.out";
    devices_ = std::make_unique<ChildProcess>(ZD30_WAYLAND_DEVICES_PATH, std::vector<std::string>{},
                                              env(), devices_out.string());
    // The helper signals that its devices are on the seat by printing a line beginning with
    // "ready".
    if (!wait_until([&] { return read_file(devices_out.string()).starts_with("ready"); }, 10s)) {
        why = "sway's seat got no devices: " + read_file(devices_out.string());
        return false;
    }
    return true;
}

bool HeadlessSway::find_sockets() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(runtime_dir_, error)) {
        const std::string name = entry.path().filename().string();
        // Lock files named like the display are skipped, and a later match overwrites an earlier
        // one.
        if (name.starts_with("wayland-") && !name.ends_with(".lock")) display_ = entry.path();
        if (name.starts_with("sway-ipc.")) command_socket_ = entry.path();
    }
    // The sockets existing is not enough; a successful get_version shows that sway accepts
    // commands.
    return !display_.empty() && !command_socket_.empty() &&
           swaymsg({"-t", "get_version"}).exit_status == 0;
}

std::vector<std::string> HeadlessSway::env() const {
    // WAYLAND_DISPLAY holds the absolute socket path, and DISPLAY is emptied so clients do not
    // reach an X server.
    return {"WAYLAND_DISPLAY=" + display_.string(), "XDG_RUNTIME_DIR=" + runtime_dir_.string(),
            "DISPLAY="};
}

std::string HeadlessSway::output() const { return read_file((folder_ / "sway.out").string()); }

RunResult HeadlessSway::swaymsg(const std::vector<std::string>& args) const {
    // The socket is passed with -s, since the call otherwise runs with the test's own environment.
    std::vector<std::string> all{"-s", command_socket_.string()};
    all.insert(all.end(), args.begin(), args.end());
    return run_command(kSwaymsg, all, {}, 10s);
}

bool HeadlessSway::wtype(const std::vector<std::string>& args) const {
    const RunResult typed = run_command(kWtype, args, env(), 10s);
    if (typed.exit_status != 0) std::fprintf(stderr, "wtype: %s\n", typed.err.c_str());
    return typed.exit_status == 0;
}

}  // namespace zd30::test_support

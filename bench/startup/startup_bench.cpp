// Start-up cost of 93TK against the leanest Qt window of the same size (a
// bare dialog painting one prepared image), measured side by side in one
// run, 93TK talking to a simulated keyboard:
//  - the time from starting the process to its first painted window, and
//    its resident memory at that moment;
//  - the time from the click on a key to the first paint of the key settings
//    window, and from the click on LightSet to the first paint of the
//    backlight window, against a click on the bare dialog showing a second
//    bare dialog of the same size as the window opened.
// Both programs report their paints through the first-paint probe; the
// clicks are sent with xdotool. Prints the medians and their ratios; exits 1
// when a ratio is over its limit.
// Usage: startup_bench [--runs N] 93TK 93TKSIM zd30_bare_dialog   (needs DISPLAY)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "skin/layouts/main_window_layout.h"

extern char** environ;

namespace {

namespace skin = zd30::skin;
using Clock = std::chrono::steady_clock;

// A point in a window, pixels from its top-left corner.
struct Point {
    int x = 0;
    int y = 0;
};

constexpr double kStartTimeLimit = 1.3;
constexpr double kMemoryLimit = 1.25;
constexpr double kOpeningLimit = 1.5;
constexpr int kMinimumRuns = 15;
constexpr int kVariant = 4;  // 93TK(TCLR): it has the backlight window
constexpr auto kPaintTimeout = std::chrono::seconds(20);
// Time for a window to settle after it was painted (the pointer's first
// move, the device watch) before it is clicked.
constexpr auto kSettle = std::chrono::milliseconds(400);

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(2);
}

// A program started with its standard error in a pipe.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int stderr_fd) {
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argv_copy(argv);
    std::vector<char*> args;
    for (auto& a : argv_copy) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail("cannot start " + argv[0]);
    return pid;
}

Child start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) fail("no pipe");
    Child child;
    child.pid = spawn(argv, env, pipe_fds[1]);
    close(pipe_fds[1]);
    child.fd = pipe_fds[0];
    return child;
}

void stop(Child& child) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    close(child.fd);
}

// The rest of the child's next line starting with `prefix`; nullopt when
// the child ends or stays silent past the deadline.
std::optional<std::string> wait_for(Child& child, const std::string& prefix,
                                    Clock::time_point deadline) {
    char buffer[512];
    for (;;) {
        for (std::size_t end; (end = child.pending.find('\n')) != std::string::npos;) {
            const std::string line = child.pending.substr(0, end);
            child.pending.erase(0, end + 1);
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        if (Clock::now() >= deadline) return std::nullopt;
        const ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        child.pending.append(buffer, static_cast<std::size_t>(n));
    }
}

double resident_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

void run_tool(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv, {}, -1);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(argv[0] + " failed");
}

// Moves the pointer to the screen point, lets the window settle, clicks.
void click_at(int x, int y) {
    run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(kSettle);
    run_tool({"xdotool", "click", "1"});
}

// A window's first paint: its size, place and when.
struct Painted {
    int width = 0, height = 0, x = 0, y = 0;
    std::string size;
};

Painted first_paint(Child& child, const std::string& name) {
    const auto line = wait_for(child, "first-paint ", Clock::now() + kPaintTimeout);
    Painted p;
    if (!line || std::sscanf(line->c_str(), "%dx%d+%d+%d", &p.width, &p.height, &p.x, &p.y) != 4) {
        fail(name + " painted no window within 20 s");
    }
    p.size = std::to_string(p.width) + "x" + std::to_string(p.height);
    return p;
}

// Milliseconds from the click to the new window's first paint, and its size.
std::pair<double, std::string> click_paint(Child& child, const std::string& name) {
    const auto line = wait_for(child, "click-paint ", Clock::now() + kPaintTimeout);
    double ms = 0;
    char size[64] = {};
    if (!line || std::sscanf(line->c_str(), "%lf %63s", &ms, size) != 2) {
        fail(name + " opened no window within 20 s of the click");
    }
    return {ms, size};
}

struct StartSample {
    double milliseconds = 0;
    double resident_mb = 0;
    std::string size;
};

// Times the start of `argv` to its first painted window, which must have
// the size `expected` (when given): a message box painted instead (the
// keyboard not answering) would be no start of the program.
StartSample measure_start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& expected = {}) {
    const auto began = Clock::now();
    Child child = start(argv, env);
    const Painted painted = first_paint(child, argv[0]);
    if (!expected.empty() && painted.size != expected) {
        fail(argv[0] + " painted a window of " + painted.size + " first, not " + expected);
    }
    const StartSample sample{
        std::chrono::duration<double, std::milli>(Clock::now() - began).count(),
        resident_mb(child.pid), painted.size};
    stop(child);
    return sample;
}

// Starts `argv`, clicks at `where` (relative to its first window) once it
// is painted, and times the opening of the window that the click shows.
std::pair<double, std::string> measure_opening(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& env,
                                               const Point& where) {
    Child child = start(argv, env);
    const Painted painted = first_paint(child, argv[0]);
    click_at(painted.x + where.x, painted.y + where.y);
    const auto opened = click_paint(child, argv[0]);
    stop(child);
    return opened;
}

// The milliseconds of one opening whose window must have the size `expected`.
double opening_ms(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const Point& where, const std::string& expected) {
    const auto [ms, size] = measure_opening(argv, env, where);
    if (size != expected) fail(argv[0] + " opened a window of " + size + ", not " + expected);
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The centre of the main window's element `id` at scale 1.
Point centre_of(int32_t id) {
    for (const skin::SkinElement& e : skin::main_window_elements(kVariant)) {
        if (e.id == id) return {(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
    }
    fail("the main window has no element " + std::to_string(id));
}

bool report(const char* what, double ours, double bare, const char* unit, double limit) {
    const double ratio = ours / bare;
    const bool holds = ratio <= limit;
    std::printf("  %-22s %8.1f %-2s %8.1f %-2s %6.2f (limit %.2f) %s\n", what, ours, unit, bare,
                unit, ratio, limit, holds ? "OK" : "EXCEEDED");
    return holds;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = kMinimumRuns;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::max(kMinimumRuns, std::atoi(argv[2]));
        first = 3;
    }
    if (argc - first != 3) fail("usage: startup_bench [--runs N] 93TK 93TKSIM zd30_bare_dialog");
    if (!std::getenv("DISPLAY")) fail("needs an X display (bench/startup/run starts one)");
    const std::string program = argv[first], simulator = argv[first + 1], bare = argv[first + 2];

    char folder_template[] = "/tmp/zd30-startup-XXXXXX";
    if (!mkdtemp(folder_template)) fail("no temporary folder");
    const std::string hid_dir = folder_template;
    const pid_t sim =
        spawn({simulator, "--dir", hid_dir, "--variant", std::to_string(kVariant)}, {}, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::vector<std::string> env = {"ZD30_FIRST_PAINT_PROBE=1", "ZD30_HID_DIR=" + hid_dir};
    // Warms the caches, and learns the sizes of the windows.
    const std::string size = measure_start({program}, env).size;
    measure_start({bare, size}, env);
    const Point key = centre_of(skin::main_window_elements(kVariant)[skin::kMainFirstKeySlot].id);
    const Point light_set = centre_of(skin::kMainBacklightId);
    const std::string key_settings_size = measure_opening({program}, env, key).second;
    const std::string backlight_size = measure_opening({program}, env, light_set).second;
    const Point bare_centre{10, 10};

    std::vector<double> ours_ms, ours_mb, bare_ms, bare_mb;
    std::vector<double> ours_keys, bare_keys, ours_light, bare_light;
    for (int i = 0; i < runs; ++i) {
        const StartSample ours = measure_start({program}, env, size);
        const StartSample yardstick = measure_start({bare, size}, env, size);
        ours_ms.push_back(ours.milliseconds);
        ours_mb.push_back(ours.resident_mb);
        bare_ms.push_back(yardstick.milliseconds);
        bare_mb.push_back(yardstick.resident_mb);
        ours_keys.push_back(opening_ms({program}, env, key, key_settings_size));
        bare_keys.push_back(
            opening_ms({bare, size, key_settings_size}, env, bare_centre, key_settings_size));
        ours_light.push_back(opening_ms({program}, env, light_set, backlight_size));
        bare_light.push_back(
            opening_ms({bare, size, backlight_size}, env, bare_centre, backlight_size));
    }
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);
    std::filesystem::remove_all(hid_dir);

    std::printf("window %s, %d runs each, medians       93TK     bare dialog   ratio\n",
                size.c_str(), runs);
    bool holds =
        report("start to first paint", median(ours_ms), median(bare_ms), "ms", kStartTimeLimit);
    holds &= report("resident memory", median(ours_mb), median(bare_mb), "MB", kMemoryLimit);
    const std::string keys_what = "open key settings " + key_settings_size;
    const std::string light_what = "open backlight " + backlight_size;
    holds &= report(keys_what.c_str(), median(ours_keys), median(bare_keys), "ms", kOpeningLimit);
    holds &=
        report(light_what.c_str(), median(ours_light), median(bare_light), "ms", kOpeningLimit);
    return holds ? 0 : 1;
}

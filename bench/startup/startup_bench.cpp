// Start-up cost of 93TK against a bare Qt dialog of the same size, measured
// side by side in one run: the time from starting the process to its first
// painted window, and its resident memory at that moment. Both programs
// report the paint through the first-paint probe; 93TK talks to a simulated
// keyboard. Prints the medians and their ratios; exits 1 when a ratio is
// over its limit (2.0 for time, 1.5 for memory).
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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTimeLimit = 2.0;
constexpr double kMemoryLimit = 1.5;
constexpr auto kPaintTimeout = std::chrono::seconds(20);

struct Sample {
    double milliseconds = 0;
    double resident_mb = 0;
    std::string size;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(2);
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int stderr_fd) {
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<char*> args;
    std::vector<std::string> argv_copy(argv);
    for (auto& a : argv_copy) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail("cannot start " + argv[0]);
    return pid;
}

double resident_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Reads the child's standard error until the probe's line; nullopt when the
// child ends or stays silent too long.
std::optional<std::string> wait_for_paint(int fd, Clock::time_point deadline) {
    std::string pending;
    char buffer[512];
    while (Clock::now() < deadline) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("first-paint ", 0) == 0) return line.substr(12);
        }
    }
    return std::nullopt;
}

Sample measure(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) fail("no pipe");
    const auto start = Clock::now();
    const pid_t pid = spawn(argv, env, pipe_fds[1]);
    close(pipe_fds[1]);
    const auto size = wait_for_paint(pipe_fds[0], start + kPaintTimeout);
    const auto painted = Clock::now();
    Sample sample;
    if (size)
        sample = {std::chrono::duration<double, std::milli>(painted - start).count(),
                  resident_mb(pid), *size};
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(pipe_fds[0]);
    if (!size) fail(argv[0] + " painted no window within 20 s");
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (argc - first != 3) fail("usage: startup_bench [--runs N] 93TK 93TKSIM zd30_bare_dialog");
    if (!std::getenv("DISPLAY")) fail("needs an X display (bench/startup/run starts one)");
    const std::string program = argv[first], simulator = argv[first + 1], bare = argv[first + 2];

    char folder_template[] = "/tmp/zd30-startup-XXXXXX";
    if (!mkdtemp(folder_template)) fail("no temporary folder");
    const std::string hid_dir = folder_template;
    const pid_t sim = spawn({simulator, "--dir", hid_dir, "--variant", "4"}, {}, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::vector<std::string> probe = {"ZD30_FIRST_PAINT_PROBE=1", "ZD30_HID_DIR=" + hid_dir};
    const std::string size = measure({program}, probe).size;  // warms the caches too
    measure({bare, size}, probe);
    std::vector<double> ours_ms, ours_mb, bare_ms, bare_mb;
    for (int i = 0; i < runs; ++i) {
        const Sample ours = measure({program}, probe);
        const Sample yardstick = measure({bare, size}, probe);
        ours_ms.push_back(ours.milliseconds);
        ours_mb.push_back(ours.resident_mb);
        bare_ms.push_back(yardstick.milliseconds);
        bare_mb.push_back(yardstick.resident_mb);
    }
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);
    std::filesystem::remove_all(hid_dir);

    const double time_ratio = median(ours_ms) / median(bare_ms);
    const double memory_ratio = median(ours_mb) / median(bare_mb);
    std::printf("window %s, %d runs each, medians\n", size.c_str(), runs);
    std::printf("  93TK        %7.1f ms  %6.1f MB\n", median(ours_ms), median(ours_mb));
    std::printf("  bare dialog %7.1f ms  %6.1f MB\n", median(bare_ms), median(bare_mb));
    std::printf("  ratio       %7.2f (limit %.1f)  %6.2f (limit %.1f)\n", time_ratio, kTimeLimit,
                memory_ratio, kMemoryLimit);
    return time_ratio <= kTimeLimit && memory_ratio <= kMemoryLimit ? 0 : 1;
}

#pragma once
// Running the real binaries from a test: a command that runs to its end
// (bounded), and a simulator that runs in the background until stopped.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zd30::e2e {

struct RunResult {
    int exit_status = -1;  // -1 when killed or timed out
    bool timed_out = false;
    std::string out;
    std::string err;
    std::chrono::milliseconds took{0};
};

// Runs `argv` (argv[0] a path) with extra environment `env` ("NAME=value"),
// killing it after `limit`.
RunResult run_command(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      std::chrono::milliseconds limit);

// A background process whose stdout goes to a file.
class BackgroundProcess {
public:
    BackgroundProcess(const std::vector<std::string>& argv, const std::string& stdout_file);
    ~BackgroundProcess();  // stops it if still running
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // SIGTERM and wait (at most 5 s, then SIGKILL); returns the exit status.
    int stop();

private:
    pid_t pid_ = -1;
};

// Reads a whole file ("" when missing).
std::string read_file(const std::string& path);

}  // namespace zd30::e2e

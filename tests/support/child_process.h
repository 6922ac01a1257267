#pragma once
// Running the project's real binaries (and helpers such as Xvfb) from a test:
// a program started in the background that is always stopped when the object
// goes away, and a command run to its end with a time limit.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zd30::test_support {

class ChildProcess {
public:
    // Starts `program` with `args` in a process group of its own. `env` holds
    // "NAME=value" entries that replace or extend the test's environment.
    // Standard output goes to `output_file` (/dev/null when empty); standard
    // error goes to `error_file`, or with standard output when that is empty.
    // running() tells whether it started.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {}, const std::string& output_file = {},
                 const std::string& error_file = {});
    ~ChildProcess();  // stop()
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Waits up to `limit` for the program to end; its exit code, or -1 when it
    // is still running or was ended by a signal.
    int wait(std::chrono::milliseconds limit);
    // Asks the program to end (SIGTERM), kills it when it has not ended within
    // `grace`; its exit code, or -1 when a signal ended it.
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
};

struct RunResult {
    int exit_status = -1;  // -1 when ended by a signal or killed at the limit
    bool timed_out = false;
    std::string out;
    std::string err;
    std::chrono::milliseconds took{0};
};

// Runs `program` with `args` and extra environment `env` to its end, killing
// it after `limit`; its standard output and error are kept apart.
RunResult run_command(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, std::chrono::milliseconds limit);

// A whole file ("" when it cannot be read).
std::string read_file(const std::string& path);

}  // namespace zd30::test_support

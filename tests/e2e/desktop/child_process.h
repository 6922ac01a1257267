#pragma once
// A program the test starts and stops: its output goes to a file, extra
// environment variables are added to the test's own, and it is always
// stopped (SIGTERM, then SIGKILL) when the object goes away.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zd30::e2e {

class ChildProcess {
public:
    // Starts `program` with `args`; `env` holds "NAME=value" entries that
    // replace or extend the environment; stdout and stderr go to
    // `output_file` (or /dev/null when empty). running() tells whether it
    // started.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {}, const std::string& output_file = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Waits up to `timeout_ms` for the program to end; its exit code, or -1
    // when it is still running (or ended by a signal).
    int wait(int timeout_ms);
    // Asks the program to end, and kills it if it does not within a second.
    void stop();

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
};

// Runs `program` to its end (at most `timeout_ms`) and returns its stdout;
// `exit_code` gets its exit code (-1 on timeout).
std::string run_and_read(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int timeout_ms, int& exit_code);

}  // namespace zd30::e2e

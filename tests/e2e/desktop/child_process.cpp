/*
 * Starts a program as a child process with stdout and stderr sent to a file and an environment
 * made of the test's own entries plus overrides. running() reaps it without blocking, wait() polls
 * running() until a deadline, stop() (also run by the destructor) goes from SIGTERM to SIGKILL,
 * and run_and_read uses them to run one command and read its output back from a temporary file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace zd30::e2e {
namespace {

// An entry of environ is dropped when an extra entry has the same name, and the extras always come
// last; e.g. DISPLAY=:0 with extra DISPLAY=:5 leaves only DISPLAY=:5.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers aim into `strings`, which must outlive them and stay unchanged; the trailing null
// ends the list, as execve needs.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env, const std::string& output_file) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = merged_environment(env);
    // Both pointer arrays are built before fork, so the child needs no allocation between fork and
    // execve.
    std::vector<char*> argv_ptrs = pointers(argv);
    std::vector<char*> envp_ptrs = pointers(envp);
    const std::string out = output_file.empty() ? "/dev/null" : output_file;
    pid_ = fork();
    if (pid_ == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        setpgid(0, 0);
        execve(program.c_str(), argv_ptrs.data(), envp_ptrs.data());
        // Reached only when execve fails; wait() then returns 127.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
    if (pid_ <= 0 || ended_) return false;
    // Once the child is reaped, ended_ keeps later calls from running waitpid on a pid the system
    // may reuse.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return !ended_;
}

int ChildProcess::wait(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // -1 covers both a child still running at the deadline and one ended by a signal.
    if (!ended_ || !WIFEXITED(status_)) return -1;
    return WEXITSTATUS(status_);
}

void ChildProcess::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    // A child still running after the second's grace is killed and reaped with a blocking waitpid.
    if (wait(1000) == -1 && running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        ended_ = true;
    }
}

std::string run_and_read(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int timeout_ms, int& exit_code) {
    char name[] = "/tmp/zd30e2eXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        exit_code = -1;
        return {};
    }
    close(fd);
    {
        // The scope ends the child, killing it on timeout, before the file is read; the text holds
        // stderr too, since both streams go to the file.
        ChildProcess child(program, args, env, name);
        exit_code = child.wait(timeout_ms);
    }
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    unlink(name);
    return text.str();
}

}  // namespace zd30::e2e

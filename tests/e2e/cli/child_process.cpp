/*
 * Runs the real binaries for the end-to-end tests with fork and execv. run_command sends the
 * child's stdout and stderr to fresh temporary files, waits under a deadline, then reads both
 * files into the result and deletes them. BackgroundProcess forks a child that writes stdout to
 * the caller's file and ends it through stop. Both wait through wait_bounded, which polls waitpid
 * every 10 ms and sends SIGKILL once the limit passes. A child whose execv fails exits with 127.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zd30::e2e {
namespace {

// The pointers borrow from the strings, so `strings` must outlive the result; the trailing nullptr
// ends the list as execv requires.
std::vector<char*> c_strings(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

void redirect(const std::string& path, int fd) {
    // O_TRUNC empties a leftover file; if open fails, the descriptor keeps what the child
    // inherited.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file >= 0) {
        ::dup2(file, fd);
        ::close(file);
    }
}

// Waits for `pid` until `limit`; the exit status, or -1 after killing it.
int wait_bounded(pid_t pid, std::chrono::milliseconds limit, bool& timed_out) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A normal exit gives its status, e.g. 3; death by a signal gives -1, the same as a
        // timeout, which only timed_out tells apart.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            timed_out = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string temp_name(const char* tag) {
    std::string pattern = std::string("/tmp/zd30-e2e-") + tag + "-XXXXXX";
    // mkstemp replaces the X's and creates the file; it is closed at once and reopened by name in
    // the child.
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    return pattern;
}

}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

RunResult run_command(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      std::chrono::milliseconds limit) {
    const std::string out_file = temp_name("out");
    const std::string err_file = temp_name("err");
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        redirect(out_file, STDOUT_FILENO);
        redirect(err_file, STDERR_FILENO);
        // putenv runs only in the child, so the test's own environment is untouched.
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args = c_strings(argv);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    RunResult result;
    result.exit_status = wait_bounded(pid, limit, result.timed_out);
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    result.out = read_file(out_file);
    result.err = read_file(err_file);
    ::unlink(out_file.c_str());
    ::unlink(err_file.c_str());
    return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv,
                                     const std::string& stdout_file) {
    pid_ = ::fork();
    if (pid_ == 0) {
        redirect(stdout_file, STDOUT_FILENO);
        std::vector<char*> args = c_strings(argv);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
}

BackgroundProcess::~BackgroundProcess() { stop(); }

int BackgroundProcess::stop() {
    // pid_ is -1 after a stop, so the destructor after an explicit stop sends nothing.
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    bool timed_out = false;
    const int status = wait_bounded(pid_, std::chrono::seconds(5), timed_out);
    pid_ = -1;
    return status;
}

}  // namespace zd30::e2e

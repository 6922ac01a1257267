/*
 * Starts a program with fork and execve in a process group of its own, with its output sent to
 * files. It tracks the program by polling waitpid, so running(), wait() and stop() share the
 * remembered status; the destructor's stop() reaps it. run_command wraps this with a scratch
 * folder for the two output files and reads them back once the child object is gone.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace zd30::test_support {
namespace {

// Copies the test's environment, dropping each entry whose "NAME=" prefix begins an extra entry,
// then appends the extras; e.g. an extra "DISPLAY=" drops an inherited "DISPLAY=:0" and leaves
// DISPLAY empty.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.rfind(name, 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Adds the terminating null that execve wants; the pointers stay valid only while `strings` lives
// unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// In the child: points `fd` at `path`, created or emptied.
void redirect(const std::string& path, int fd) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    ::dup2(file, fd);
    ::close(file);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env, const std::string& output_file,
                           const std::string& error_file) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = merged_environment(env);
    std::vector<char*> argv_ptrs = pointers(argv);
    std::vector<char*> envp_ptrs = pointers(envp);
    const std::string out = output_file.empty() ? "/dev/null" : output_file;
    pid_ = ::fork();
    // Only the child takes this branch; if execve fails, it leaves with 127 through _exit,
    // skipping the cleanup copied from the parent.
    if (pid_ == 0) {
        redirect(out, STDOUT_FILENO);
        // With no error file, standard error is duplicated onto the already redirected standard
        // output.
        if (error_file.empty()) {
            ::dup2(STDOUT_FILENO, STDERR_FILENO);
        } else {
            redirect(error_file, STDERR_FILENO);
        }
        ::setpgid(0, 0);
        ::execve(program.c_str(), argv_ptrs.data(), envp_ptrs.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
    if (pid_ <= 0 || ended_) return false;
    // WNOHANG polls without blocking; once the child is reaped, ended_ stays set and no second
    // waitpid is made for it.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return !ended_;
}

int ChildProcess::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended_ || !WIFEXITED(status_)) return -1;
    return WEXITSTATUS(status_);
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
    if (running()) {
        ::kill(pid_, SIGTERM);
        // wait() also returns -1 when a signal ended the child, so running() is asked again before
        // SIGKILL is sent.
        if (wait(grace) == -1 && running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            ended_ = true;
        }
    }
    return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

RunResult run_command(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, std::chrono::milliseconds limit) {
    const TempDir scratch("run");
    const std::string out_file = scratch.file("out");
    const std::string err_file = scratch.file("err");
    RunResult result;
    const auto started = std::chrono::steady_clock::now();
    {
        ChildProcess child(program, args, env, out_file, err_file);
        result.exit_status = child.wait(limit);
        // Asked after the wait: true only when the limit passed with the child alive, and it is
        // then killed with no grace.
        result.timed_out = child.running();
        if (result.timed_out) child.stop(std::chrono::milliseconds(0));
    }
    // Leaving the scope destroys the child, whose stop() reaps it before the files are read.
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    result.out = read_file(out_file);
    result.err = read_file(err_file);
    return result;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace zd30::test_support

// The 93TKSIM program as scripts and end-to-end tests start it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "hwi/CZD30HWI.h"
#include "hwi/hid_socket_dir.h"

namespace fs = std::filesystem;

namespace {

// Keeps the child's pid and the files its stdout and stderr go to.
struct SimProcess {
    pid_t pid = -1;
    fs::path out, err;
};

// The child puts SIM_PROGRAM first in a null-terminated argv and sends its stdout and stderr to
// files in the scratch folder before it execs. _exit(127) ends the child if either step fails, so
// the child never goes on to run the parent's test code or exit handlers. The parent gets the pid
// straight back.
SimProcess start(const std::vector<std::string>& args, const fs::path& scratch_) {
    SimProcess run{-1, scratch_ / "stdout", scratch_ / "stderr"};
    run.pid = ::fork();
    if (run.pid == 0) {
        std::vector<char*> argv{const_cast<char*>(SIM_PROGRAM)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen(run.out.c_str(), "w", stdout) ||
            !std::freopen(run.err.c_str(), "w", stderr))
            ::_exit(127);
        ::execv(SIM_PROGRAM, argv.data());
        ::_exit(127);
    }
    return run;
}

// Polls every 10 ms up to 500 times, so about five seconds. It returns the exit code, or 128 plus
// the signal number for a killed child. On timeout it kills and reaps the child so no zombie is
// left, then records a failure.
int wait(const SimProcess& run) {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(run.pid, &status, WNOHANG) == run.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(run.pid, SIGKILL);
    ::waitpid(run.pid, &status, 0);
    ADD_FAILURE() << "93TKSIM did not end";
    return -1;
}

// The whole file as text; a file that cannot be opened reads as empty.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The name is fixed per process, so remove_all clears anything left behind by an earlier
        // run before the folder is made again.
        scratch_ = fs::temp_directory_path() / ("93tksim-prog-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "dir");
    }
    void TearDown() override { fs::remove_all(scratch_); }
    fs::path scratch_;
};

// The cases are: no arguments, no variant, variant 5, a press on key 69, an unknown option, a
// plain file as the folder, a folder below a plain file, and --stop-after without its value. Each
// must exit non-zero, print a "93TKSIM: " message on stderr and nothing on stdout. The final check
// proves that no refused start left files in the folder.
TEST_F(SimProgram, BadArgumentsFailWithAClearMessage) {
    std::ofstream(scratch_ / "plain-file") << "not a folder";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--dir", (scratch_ / "dir").string()},
        {"--dir", (scratch_ / "dir").string(), "--variant", "5"},
        {"--dir", (scratch_ / "dir").string(), "--variant", "1", "--press", "69=3"},
        {"--dir", (scratch_ / "dir").string(), "--variant", "1", "--bogus"},
        {"--dir", (scratch_ / "plain-file").string(), "--variant", "1"},
        {"--dir", (scratch_ / "plain-file/below").string(), "--variant", "1"},
        {"--dir", (scratch_ / "dir").string(), "--variant", "1", "--stop-after"},
    };
    for (const auto& args : cases) {
        const SimProcess run = start(args, scratch_);
        EXPECT_NE(wait(run), 0);
        EXPECT_NE(read(run.err).find("93TKSIM: "), std::string::npos) << read(run.err);
        EXPECT_EQ(read(run.out), "");
    }
    EXPECT_TRUE(fs::is_empty(scratch_ / "dir"));
}

TEST_F(SimProgram, ServesUntilSigtermThenRemovesItsFilesAndPrintsTheSummary) {
    const fs::path dir = scratch_ / "dir";
    const SimProcess run = start(
        {"--dir", dir.string(), "--variant", "3", "--version", "V9", "--trace", "--press", "1=4"},
        scratch_);
    // kb.path appearing is taken as the sign that the simulator is serving; waits up to about five
    // seconds for it.
    for (int i = 0; i < 500 && !fs::exists(dir / "kb.path"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(dir / "kb.path"));
    {
        // The inner block ends the device object before SIGTERM is sent, so the device is closed
        // before the simulator shuts down.
        CZD30HWI hwi(std::make_shared<zd30::SocketDirBackend>(dir.string()));
        EXPECT_EQ(hwi.DetectDeviceType(), 3);
        ASSERT_TRUE(hwi.__createDev());
        wchar_t text[64];
        ASSERT_TRUE(hwi.ReadKeyboardVersion(text));
        EXPECT_EQ(std::wstring(text), L"V9");
        int counts[68];
        ASSERT_TRUE(hwi.getPressCounterFromDev(counts));
        EXPECT_EQ(counts[0], 4);
        // A single Intel HEX end-of-file record. sizeof minus one leaves out the terminating NUL,
        // so the summary below counts 1 record with 0 data bytes.
        char firmware[] = ":00000001FF\r\n";
        ASSERT_TRUE(hwi.WriteFirmwareToKeyboard(firmware, sizeof firmware - 1, nullptr));
        ASSERT_TRUE(hwi.ReadKeyboardVersion(text));
    }
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(wait(run), 0);
    EXPECT_TRUE(fs::is_empty(dir)) << "files left behind";
    const std::string out = read(run.out);
    // --trace logs each received report as hex bytes after "rx".
    EXPECT_NE(out.find("rx 00 f9 00"), std::string::npos) << out;
    EXPECT_NE(out.find("93TKSIM firmware: 1 records, 0 bytes, 0 bad records"), std::string::npos)
        << out;
}

TEST_F(SimProgram, AFolderThatDoesNotExistIsCreated) {
    const fs::path dir = scratch_ / "new" / "hid";
    const SimProcess run = start({"--dir", dir.string(), "--variant", "2"}, scratch_);
    for (int i = 0; i < 500 && !fs::exists(dir / "kb.path"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(dir / "kb.path")) << read(run.err);
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(wait(run), 0);

    std::ofstream(scratch_ / "plain-file") << "not a folder";
    const SimProcess refused =
        start({"--dir", (scratch_ / "plain-file/hid").string(), "--variant", "2"}, scratch_);
    // A folder that cannot be created ends the program with exit status 2, and the message carries
    // the system's error text.
    EXPECT_EQ(wait(refused), 2);
    EXPECT_NE(read(refused.err)
                  .find("cannot create the folder " + (scratch_ / "plain-file/hid").string() +
                        ": Not a directory"),
              std::string::npos)
        << read(refused.err);
}

// --help exits 0 and must name every fault and state option.
TEST_F(SimProgram, HelpDescribesTheFaults) {
    const SimProcess run = start({"--help"}, scratch_);
    EXPECT_EQ(wait(run), 0);
    const std::string out = read(run.out);
    for (const char* option : {"--stop-after", "--unplug-after", "--hang-up-after", "--garbage",
                               "--endless", "--slow", "--refuse", "--state", "--press"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

}  // namespace

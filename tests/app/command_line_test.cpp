// 93TK's command line: the options read into what start-up uses, and the
// program itself refusing what it cannot follow before any window opens.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/support/child_process.h"

namespace zd30::app {
namespace {

using namespace std::chrono_literals;

struct ParseCase {
    std::vector<std::string> args;
    std::optional<std::string> language;
    bool help;
    std::vector<std::string> others;
    std::string error;
};

TEST(CommandLine, ReadsTheLanguageAndHelpAndLeavesTheRest) {
    const std::string accepted = "(accepted: en-US, zh-CN)";
    const ParseCase cases[] = {
        {{}, std::nullopt, false, {}, ""},
        {{"--language", "en-US"}, "en-US", false, {}, ""},
        {{"--language=zh-CN"}, "zh-CN", false, {}, ""},
        {{"--language", "zh-CN", "--language", "en-US"}, "en-US", false, {}, ""},
        {{"--help"}, std::nullopt, true, {}, ""},
        {{"-h", "--language", "en-US"}, "en-US", true, {}, ""},
        {{"--language", "fr"}, std::nullopt, false, {}, "unknown language \"fr\" " + accepted},
        {{"--language=en_US"}, std::nullopt, false, {}, "unknown language \"en_US\" " + accepted},
        {{"--language=EN-US"}, std::nullopt, false, {}, "unknown language \"EN-US\" " + accepted},
        {{"--language="}, std::nullopt, false, {}, "unknown language \"\" " + accepted},
        {{"--language"}, std::nullopt, false, {}, "--language needs a language " + accepted},
        {{"--languages", "en-US", "x.pro"},
         std::nullopt,
         false,
         {"--languages", "en-US", "x.pro"},
         ""},
    };
    for (const ParseCase& c : cases) {
        const CommandLine line = parse_command_line(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.language, c.language) << what;
        EXPECT_EQ(line.help, c.help) << what;
        EXPECT_EQ(line.others, c.others) << what;
        EXPECT_EQ(line.error, c.error) << what;
    }
}

struct RunCase {
    std::vector<std::string> args;
    int exit_status;
    std::string out_has;  // standard output holds it ("" : nothing at all)
    std::string err;      // standard error exactly
};

// The program against no keyboard: whatever it is asked, it must answer
// from the command line alone. A platform that does not exist makes any Qt
// start fail, so the refusals happen before Qt does (no window, no display
// needed), except for arguments only left over once Qt took its own.
TEST(CommandLine, TheProgramRefusesWithOneLineAndExitCodeTwo) {
    const RunCase cases[] = {
        {{"--language", "fr"},
         kExitBadCommandLine,
         "",
         "93TK: unknown language \"fr\" (accepted: en-US, zh-CN)\n"},
        {{"--language"},
         kExitBadCommandLine,
         "",
         "93TK: --language needs a language (accepted: en-US, zh-CN)\n"},
        {{"--help"}, 0, "--language en-US|zh-CN", ""},
        {{"--language=en-US", "--help"}, 0, "Usage: 93TK", ""},
    };
    for (const RunCase& c : cases) {
        const test_support::RunResult run = test_support::run_command(
            ZD30_PROGRAM_PATH, c.args,
            {"QT_QPA_PLATFORM=no-such-platform", "ZD30_HID_DIR=/nonexistent"}, 30s);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.exit_status, c.exit_status) << what << run.err;
        EXPECT_EQ(run.err, c.err) << what;
        if (c.out_has.empty()) {
            EXPECT_EQ(run.out, "") << what;
        } else {
            EXPECT_NE(run.out.find(c.out_has), std::string::npos) << what << run.out;
        }
    }
}

TEST(CommandLine, QtsOwnOptionsPassAndWhatIsLeftIsRefused) {
    for (const std::string language : {"en-US", "zh-CN"}) {
        const test_support::RunResult run = test_support::run_command(
            ZD30_PROGRAM_PATH, {"-platform", "offscreen", "--language", language, "profile.pro"},
            {"ZD30_HID_DIR=/nonexistent"}, 30s);
        EXPECT_EQ(run.exit_status, kExitBadCommandLine) << run.err;
        // Qt may have had a word of its own to say before.
        const std::string refusal = "93TK: unknown argument \"profile.pro\" (see 93TK --help)\n";
        EXPECT_TRUE(run.err.ends_with(refusal)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace zd30::app

#pragma once
// What the end-to-end tests of the program share on every desktop: a work
// folder, 93TKSIM with a state file, 93TKCTL, 93TK started against the
// simulated keyboard, and the places of the windows' elements.

#include <gtest/gtest.h>

#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "skin/element_array.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zd30::e2e {

inline constexpr int kVariant = 4;
inline constexpr int kStartTimeoutMs = 60000;  // sanitizer builds start slowly

// Polls `condition` every 100 ms until it holds or `timeout_ms` passed.
bool wait_for(const std::function<bool()>& condition, int timeout_ms);

// Centre of element `id` of a window's element table, window pixels at 1x.
QPoint centre_of(const skin::ElementArray& elements, int id);
// Centre of element `id` of the main window of kVariant.
QPoint centre_of(int id);

// The key events of a recorded macro, its delays left out.
std::vector<std::wstring> macro_events(const model::KeyAssignment& macro);

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts 93TKSIM with its state file and `extra` arguments and waits
    // until it serves. What it prints goes to keyboard_output().
    void start_keyboard(std::vector<std::string> extra = {});
    // Stops 93TKSIM (SIGTERM) and returns what it printed.
    std::string stop_keyboard();
    // Output file of the simulator run last started.
    std::filesystem::path keyboard_output() const;

    // Runs 93TKCTL against the keyboard.
    test_support::RunResult ctl(const std::vector<std::string>& args);
    // Restarts 93TKSIM (it keeps its state file, as a keyboard keeps its
    // configuration when unplugged) and reads what it holds with
    // `93TKCTL read` into `held`. Use within ASSERT_NO_FATAL_FAILURE.
    void read_back_keyboard(model::Configuration& held);

    // Starts 93TK against the keyboard with the desktop's `env`; what it
    // prints goes to program_output().
    void start_program_process(std::vector<std::string> env);
    std::filesystem::path program_output() const { return work / "93TK.out"; }

    const std::string kScreenshotDir = ZD30_SCREENSHOT_DIR;
    test_support::TempDir scratch{"desktop"};
    std::filesystem::path work = scratch.path();
    std::unique_ptr<test_support::ChildProcess> keyboard;
    std::unique_ptr<test_support::ChildProcess> program;
    int keyboard_runs = 0;
};

}  // namespace zd30::e2e

#pragma once
// What the desktop tests share: an Xvfb display of their own, 93TKSIM with a
// state file, 93TK started against it, 93TKCTL, and xdotool to find the
// program's windows, click their elements and answer their message boxes;
// screenshots go through zd30_x11_grab into the screenshot folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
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
// Title of the main window and of its message boxes, as xdotool matches it.
inline const std::string kModelTitle = "^93TK\\(TCLR\\)$";

// Polls `condition` every 100 ms until it holds or `timeout_ms` passed.
bool wait_for(const std::function<bool()>& condition, int timeout_ms);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Centre of element `id` of a window's element table, window pixels at 1x.
QPoint centre_of(const skin::ElementArray& elements, int id);
// Centre of element `id` of the main window of kVariant.
QPoint centre_of(int id);

// Pixels of `image` that are `colour` (alpha ignored).
int count_colour(const QImage& image, QRgb colour);
// Pixels inside `area` that differ between `a` and `b`.
int differing_pixels(const QImage& a, const QImage& b, const QRect& area);

class DesktopTest : public ::testing::Test {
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

    // Starts 93TK against the keyboard and returns its window (empty when
    // none appeared).
    std::string start_program();
    std::filesystem::path program_output() const { return work / "93TK.out"; }

    // The ids of the program's visible windows named exactly `name`.
    std::vector<std::string> windows_named(const std::string& name);
    // The ids of all visible windows on the display.
    std::vector<std::string> visible_windows();
    // Waits for a visible window that is not among `known` and returns its
    // id (empty when none appeared).
    std::string wait_for_new_window(const std::vector<std::string>& known,
                                    int timeout_ms = kStartTimeoutMs);
    // Waits until window `id` is no longer visible.
    bool wait_until_gone(const std::string& id, int timeout_ms = 20000);

    // Waits for a message box of the program (a window besides the main
    // window whose title matches `title`, by default the model name),
    // captures it as `shot`, and answers it with `key` (Return: its default
    // button; Escape: No).
    bool answer_message(const std::string& shot, const std::string& key,
                        const std::string& title = kModelTitle);
    // Clicks WriteKeys and answers its "OK!!" (captured as `shot`).
    void write_keys(const std::string& shot);
    // Clicks Exit, answers the question about a profile with No (captured
    // as `shot`) and waits for the program to end with 0.
    void exit_program(const std::string& shot);

    // Starts Xvfb and waits until a client gets through to it.
    bool start_x_server(std::string& why);
    // A client can connect to the display and ask for its size.
    bool display_answers();
    std::vector<std::string> x_env() const;
    std::string xdotool(const std::vector<std::string>& args);
    std::string find_window();
    Geometry geometry(const std::string& window);
    QImage screenshot(const Geometry& g, const std::string& name);
    void click(const Geometry& g, QPoint p);
    // Focuses window `id` and types `text` into it, then presses `key`.
    void type_into(const std::string& id, const std::string& text, const std::string& key);

    const std::string kScreenshotDir = ZD30_SCREENSHOT_DIR;
    test_support::TempDir scratch{"desktop"};
    std::filesystem::path work = scratch.path();
    std::string display;
    std::unique_ptr<test_support::ChildProcess> x_server;
    std::unique_ptr<test_support::ChildProcess> keyboard;
    std::unique_ptr<test_support::ChildProcess> program;
    std::string main_window;
    int keyboard_runs = 0;
};

}  // namespace zd30::e2e

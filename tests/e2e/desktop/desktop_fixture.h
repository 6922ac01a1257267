#pragma once
// What the X11 desktop tests share besides the simulated keyboard: an Xvfb
// display of their own and xdotool to find the program's windows, click their
// elements and answer their message boxes; screenshots go through
// zd30_x11_grab into the screenshot folder.

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "tests/e2e/desktop/keyboard_fixture.h"

namespace zd30::e2e {

// Title of the main window and of its message boxes, as xdotool matches it.
inline const std::string kModelTitle = "^93TK\\(TCLR\\)$";

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Pixels of `image` that are `colour` (alpha ignored).
int count_colour(const QImage& image, QRgb colour);
// Pixels inside `area` that differ between `a` and `b`.
int differing_pixels(const QImage& a, const QImage& b, const QRect& area);

class DesktopTest : public KeyboardTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts 93TK against the keyboard and returns its window (empty when
    // none appeared).
    std::string start_program();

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

    std::string display;
    std::unique_ptr<test_support::ChildProcess> x_server;
    std::string main_window;
};

}  // namespace zd30::e2e

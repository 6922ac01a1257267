/*
 * Gives the desktop tests an Xvfb display of their own and drives it through xdotool. SetUp starts
 * the server before any test step, and every xdotool call, screenshot and display check passes
 * x_env(), so they all reach that display. Window lookups list visible window ids and poll them
 * with wait_for, while click() and screenshot() take window-relative points that geometry() turns
 * into screen positions. start_program() must run before the helpers that use main_window.
 */
#include "tests/e2e/desktop/desktop_fixture.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "skin/layouts/main_window_layout.h"

namespace zd30::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::read_file;

// OR-ing in full alpha makes the comparison ignore alpha, so `colour` must itself be opaque, as
// qRgb gives; e.g. 0x00FF0000 counts as qRgb(255, 0, 0).
int count_colour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000) == colour;
    return count;
}

// QRect's right() and bottom() are inclusive, so a 40 by 36 area compares 1440 pixels; the full
// ARGB values are compared.
int differing_pixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

void DesktopTest::SetUp() {
    KeyboardTest::SetUp();
    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing: run scripts/deps";
    ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "xdotool is missing: run scripts/deps";
    std::string why;
    ASSERT_TRUE(start_x_server(why)) << why;
}

void DesktopTest::TearDown() {
    // The base fixture tears down first, while the display is still up; resetting x_server then
    // destroys the server's process object.
    KeyboardTest::TearDown();
    x_server.reset();
}

void DesktopTest::write_keys(const std::string& shot) {
    click(geometry(main_window), centre_of(skin::kMainWriteKeysId));
    ASSERT_TRUE(answer_message(shot, "Return")) << "no OK!! after WriteKeys";
}

void DesktopTest::exit_program(const std::string& shot) {
    click(geometry(main_window), centre_of(skin::kMainExitId));
    ASSERT_TRUE(answer_message(shot, "Escape"));
    EXPECT_EQ(program->wait(30s), 0);
}

std::string DesktopTest::start_program() {
    start_program_process(x_env());
    main_window = find_window();
    return main_window;
}

std::vector<std::string> DesktopTest::windows_named(const std::string& name) {
    // xdotool prints one id per line and nothing when no window matches, which gives an empty
    // list; --name takes a regular expression, hence the anchored kModelTitle.
    std::istringstream found(xdotool({"search", "--onlyvisible", "--name", name}));
    std::vector<std::string> ids;
    for (std::string id; found >> id;) ids.push_back(id);
    return ids;
}

std::vector<std::string> DesktopTest::visible_windows() {
    // The class pattern "." matches any window whose class has at least one character.
    std::istringstream found(xdotool({"search", "--onlyvisible", "--class", "."}));
    std::vector<std::string> ids;
    for (std::string id; found >> id;) ids.push_back(id);
    return ids;
}

std::string DesktopTest::wait_for_new_window(const std::vector<std::string>& known,
                                             int timeout_ms) {
    std::string appeared;
    wait_for(
        [&] {
            for (const std::string& id : visible_windows()) {
                // Each unknown id overwrites the one before, so when several new windows are up
                // the last one listed wins.
                if (std::find(known.begin(), known.end(), id) == known.end()) appeared = id;
            }
            return !appeared.empty();
        },
        timeout_ms);
    if (!appeared.empty()) std::this_thread::sleep_for(500ms);  // let it paint
    return appeared;
}

bool DesktopTest::wait_until_gone(const std::string& id, int timeout_ms) {
    return wait_for(
        [&] {
            const auto left = visible_windows();
            // Also true at once when `id` was never visible.
            return std::find(left.begin(), left.end(), id) == left.end();
        },
        timeout_ms);
}

bool DesktopTest::answer_message(const std::string& shot, const std::string& key,
                                 const std::string& title) {
    std::string box;
    const bool appeared = wait_for(
        [&] {
            for (const std::string& id : windows_named(title)) {
                // The main window carries the same title, so it is skipped; the search lasts up to
                // kStartTimeoutMs.
                if (id != main_window) box = id;
            }
            return !box.empty();
        },
        kStartTimeoutMs);
    // Returns false, without a screenshot, when no box appeared.
    if (!appeared) return false;
    std::this_thread::sleep_for(500ms);  // let it paint
    screenshot(geometry(box), shot);
    xdotool({"windowfocus", "--sync", box});
    xdotool({"key", "--clearmodifiers", key});
    // True only once that box has gone within ten seconds of the key press.
    return wait_for(
        [&] {
            const auto left = windows_named(title);
            return std::find(left.begin(), left.end(), box) == left.end();
        },
        10000);
}

// The socket file alone can be there before the server takes connections,
// so this waits until a client gets through. A display that looked free can
// be taken by the time the server starts, by another test run; then this
// server ends and the next display is tried. Its output is kept for the
// failure message.
bool DesktopTest::start_x_server(std::string& why) {
    // Xvfb picks a display no other server uses and writes its number on its
    // standard output (-displayfd 1): tests running side by side never share
    // or fight over a display.
    const fs::path number_file = work / "Xvfb.display";
    // With -displayfd 1 Xvfb writes its display number to its standard output, which goes to
    // number_file.
    const fs::path log = work / "Xvfb.out";
    x_server = std::make_unique<ChildProcess>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten",
                                 "tcp", "-ac", "-br"},
        std::vector<std::string>{}, number_file.string(), log.string());
    const auto number = [&] {
        const std::string text = read_file(number_file.string());
        // The number counts only once a newline follows it, so a half-written file is not used;
        // e.g. "5\n" gives display ":5".
        return text.find('\n') == std::string::npos ? std::string()
                                                    : text.substr(0, text.find('\n'));
    };
    // The wait ends early when Xvfb exits; a number still missing then means the server did not
    // start.
    if (!wait_for([&] { return !x_server->running() || !number().empty(); }, 20000) ||
        number().empty()) {
        why = "Xvfb did not start; its output:\n" + read_file(log.string());
        return false;
    }
    display = ":" + number();
    if (wait_for([this] { return display_answers(); }, 10000)) return true;
    why = "Xvfb on " + display + " could not be reached; its output:\n" + read_file(log.string());
    return false;
}

bool DesktopTest::display_answers() {
    return test_support::run_command("/usr/bin/xdotool", {"getdisplaygeometry"}, x_env(), 5s)
               .exit_status == 0;
}

std::vector<std::string> DesktopTest::x_env() const {
    // Every helper that talks to the display passes these, so its child programs use this Xvfb,
    // Qt's xcb backend and no leak report.
    return {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"};
}

std::string DesktopTest::xdotool(const std::vector<std::string>& args) {
    // Only stdout comes back; a failed call gives an empty string, which the parsers read as no
    // windows or no fields.
    return test_support::run_command("/usr/bin/xdotool", args, x_env(), 10s).out;
}

std::string DesktopTest::find_window() {
    std::string id;
    wait_for(
        [&] {
            // Takes the first id whose title starts with 93TK; the result stays empty when none
            // appears before kStartTimeoutMs.
            std::istringstream found(xdotool({"search", "--onlyvisible", "--name", "^93TK"}));
            return static_cast<bool>(found >> id);
        },
        kStartTimeoutMs);
    return id;
}

Geometry DesktopTest::geometry(const std::string& window) {
    std::istringstream text(xdotool({"getwindowgeometry", "--shell", window}));
    Geometry g;
    for (std::string line; std::getline(text, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        // Lines look like WIDTH=1024; fields missing from the output stay 0, and atoi gives 0 for
        // a value that is not a number.
        const int value = std::atoi(line.c_str() + eq + 1);
        if (name == "X") g.x = value;
        if (name == "Y") g.y = value;
        if (name == "WIDTH") g.width = value;
        if (name == "HEIGHT") g.height = value;
    }
    return g;
}

QImage DesktopTest::screenshot(const Geometry& g, const std::string& name) {
    const std::string file = kScreenshotDir + "/" + name;
    const test_support::RunResult grab =
        test_support::run_command(ZD30_GRAB_PATH,
                                  {file, std::to_string(g.x), std::to_string(g.y),
                                   std::to_string(g.width), std::to_string(g.height)},
                                  x_env(), 20s);
    // EXPECT rather than ASSERT lets the test go on after a failed grab.
    EXPECT_EQ(grab.exit_status, 0) << grab.out << grab.err;
    return QImage(QString::fromStdString(file));
}

void DesktopTest::click(const Geometry& g, QPoint p) {
    // `p` is relative to the window; adding its origin gives the screen point xdotool moves to.
    xdotool({"mousemove", std::to_string(g.x + p.x()), std::to_string(g.y + p.y()), "click", "1"});
}

void DesktopTest::type_into(const std::string& id, const std::string& text,
                            const std::string& key) {
    xdotool({"windowfocus", "--sync", id});
    // Pauses 20 ms between keystrokes; --clearmodifiers keeps held modifiers from changing the
    // final key.
    xdotool({"type", "--delay", "20", text});
    xdotool({"key", "--clearmodifiers", key});
}

}  // namespace zd30::e2e

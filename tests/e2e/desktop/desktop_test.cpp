// 93TK on a real X server (Xvfb) against a simulated keyboard: the main
// window appears with the variant's face, is captured at 1x in both
// interface languages, and ends on its exit button.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/face_loader.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/window_faces.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::read_file;

constexpr int kVariant = 4;
constexpr int kStartTimeoutMs = 60000;  // sanitizer builds start slowly

bool wait_for(const std::function<bool()>& condition, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// A display number from `first` on that no X server here uses.
int free_display(int first) {
    for (int n = first; n < 200; ++n) {
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
            return n;
        }
    }
    return -1;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

QPoint centre_of(int id) {
    const skin::ElementArray elements = skin::main_window_elements(kVariant);
    const skin::SkinRect r =
        elements[static_cast<std::size_t>(skin::find_element(elements, id))].rect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing: run scripts/deps";
        ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "xdotool is missing: run scripts/deps";
        fs::create_directories(work / "hid");
        fs::create_directories(kScreenshotDir);
        std::string why;
        ASSERT_TRUE(start_x_server(why)) << why;
        keyboard = std::make_unique<ChildProcess>(
            ZD30_SIM_PATH, std::vector<std::string>{"--dir", (work / "hid").string(), "--variant",
                                                    std::to_string(kVariant)});
        ASSERT_TRUE(wait_for([this] { return fs::exists(work / "hid" / "kb.sock"); }, 10000))
            << "93TKSIM did not start";
    }

    void TearDown() override {
        program.reset();
        keyboard.reset();
        x_server.reset();
    }

    // Starts Xvfb and waits until a client gets through to it (the socket
    // file alone can be there before the server takes connections). A
    // display that looked free can be taken by the time the server starts,
    // by another test run; then this server ends and the next display is
    // tried. Its output is kept for the failure message.
    bool start_x_server(std::string& why) {
        constexpr int kAttempts = 5;
        constexpr int kFirstDisplay = 91;
        int n = kFirstDisplay - 1;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            n = free_display(n + 1);
            if (n < 0) {
                why += "no free display left to start Xvfb on";
                return false;
            }
            display = ":" + std::to_string(n);
            const fs::path log = work / ("Xvfb" + std::to_string(n) + ".out");
            x_server = std::make_unique<ChildProcess>(
                "/usr/bin/Xvfb",
                std::vector<std::string>{display, "-screen", "0", "1920x1080x24", "-nolisten",
                                         "tcp", "-ac", "-br"},
                std::vector<std::string>{}, log.string());
            wait_for([this] { return !x_server->running() || display_answers(); }, 10000);
            if (x_server->running() && display_answers()) return true;
            why += "Xvfb on " + display + " could not be reached; its output:\n" +
                   read_file(log.string());
            x_server.reset();
        }
        why += "Xvfb could not be reached on " + std::to_string(kAttempts) + " displays";
        return false;
    }

    // A client can connect to the display and ask for its size.
    bool display_answers() {
        return test_support::run_command("/usr/bin/xdotool", {"getdisplaygeometry"}, x_env(), 5s)
                   .exit_status == 0;
    }

    std::vector<std::string> x_env() const {
        return {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"};
    }

    std::string xdotool(const std::vector<std::string>& args) {
        return test_support::run_command("/usr/bin/xdotool", args, x_env(), 10s).out;
    }

    std::string find_window() {
        std::string id;
        wait_for(
            [&] {
                std::istringstream found(xdotool({"search", "--onlyvisible", "--name", "^93TK"}));
                return static_cast<bool>(found >> id);
            },
            kStartTimeoutMs);
        return id;
    }

    Geometry geometry(const std::string& window) {
        std::istringstream text(xdotool({"getwindowgeometry", "--shell", window}));
        Geometry g;
        for (std::string line; std::getline(text, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string name = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (name == "X") g.x = value;
            if (name == "Y") g.y = value;
            if (name == "WIDTH") g.width = value;
            if (name == "HEIGHT") g.height = value;
        }
        return g;
    }

    QImage screenshot(const Geometry& g, const std::string& name) {
        const std::string file = kScreenshotDir + "/" + name;
        const test_support::RunResult grab =
            test_support::run_command(ZD30_GRAB_PATH,
                                      {file, std::to_string(g.x), std::to_string(g.y),
                                       std::to_string(g.width), std::to_string(g.height)},
                                      x_env(), 20s);
        EXPECT_EQ(grab.exit_status, 0) << grab.out << grab.err;
        return QImage(QString::fromStdString(file));
    }

    void click(const Geometry& g, QPoint p) {
        xdotool(
            {"mousemove", std::to_string(g.x + p.x()), std::to_string(g.y + p.y()), "click", "1"});
    }

    const std::string kScreenshotDir = ZD30_SCREENSHOT_DIR;
    test_support::TempDir scratch{"desktop"};
    fs::path work = scratch.path();
    std::string display;
    std::unique_ptr<ChildProcess> x_server;
    std::unique_ptr<ChildProcess> keyboard;
    std::unique_ptr<ChildProcess> program;
};

QSize main_face_size() {
    std::string error;
    const auto library = app::ResourceLibrary::open(ZD30_RES_PATH, error);
    QImage face;
    if (!library ||
        !app::load_bitmap(*library, skin::main_window_faces(kVariant).normal, face, error)) {
        ADD_FAILURE() << error;
    }
    return face.size();
}

// Share of pixels that are not black, and the number of colours.
std::pair<double, int> picture_stats(const QImage& image) {
    QSet<QRgb> colours;
    long lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            colours.insert(p);
            lit += p != 0;
        }
    }
    return {static_cast<double>(lit) / (image.width() * image.height()),
            static_cast<int>(colours.size())};
}

int count_colour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000) == colour;
    return count;
}

int differing_pixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST_F(DesktopTest, MainWindowShowsTheKeyboardInBothLanguagesAndExits) {
    const fs::path output = work / "93TK.out";
    program = std::make_unique<ChildProcess>(
        ZD30_PROGRAM_PATH, std::vector<std::string>{},
        [&] {
            auto env = x_env();
            env.push_back("ZD30_HID_DIR=" + (work / "hid").string());
            return env;
        }(),
        output.string());
    const std::string window = find_window();
    ASSERT_FALSE(window.empty()) << "no 93TK window appeared; output:\n"
                                 << read_file(output.string());
    const Geometry g = geometry(window);
    EXPECT_EQ(QSize(g.width, g.height), main_face_size());  // scale 1 on a 1080-line screen

    std::this_thread::sleep_for(1s);  // let the first paint reach the server
    const QImage chinese = screenshot(g, "main_zh-CN.png");
    ASSERT_EQ(chinese.size(), QSize(g.width, g.height));
    const auto [lit, colours] = picture_stats(chinese);
    EXPECT_GT(lit, 0.6) << "the window is mostly black";
    EXPECT_GT(colours, 200) << "the window is nearly flat";
    // Outside the outline the desktop shows through: the colour key itself
    // (pure blue) is never on screen.
    EXPECT_EQ(count_colour(chinese, qRgb(0, 0, 255)), 0);
    EXPECT_EQ(chinese.pixel(0, 0) & 0xFFFFFF, 0u)
        << "the corner outside the outline is not transparent";

    click(g, centre_of(skin::kMainLanguageId));
    const QRect language_label(880, 101, 125, 29);
    QImage english;
    EXPECT_TRUE(wait_for(
        [&] {
            english = screenshot(g, "main_en-US.png");
            return differing_pixels(chinese, english, language_label) > 20;
        },
        10000))
        << "the captions did not change to English";

    click(g, centre_of(skin::kMainExitId));
    EXPECT_EQ(program->wait(30s), 0) << read_file(output.string());
    const std::string printed = read_file(output.string());
    EXPECT_NE(printed.find("93TK(TCLR) V1.00\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace zd30::e2e

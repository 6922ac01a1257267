// 93TK on a real X server (Xvfb) against a simulated keyboard, driven with
// the mouse and keys through xdotool: the main window appears with the
// variant's face and is captured at 1x in both interface languages; ReadAll
// shows what the keyboard holds, WriteKeys stores the factory keymap on it,
// ReadCounter fills the report, and unplugging the keyboard ends the program.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/face_loader.h"
#include "app/main_window_rules.h"
#include "model/configuration.h"
#include "profile/profile_file.h"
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
// Title of the main window and of its message boxes, as xdotool matches it.
const std::string kModelTitle = "^93TK\\(TCLR\\)$";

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
    }

    // Starts 93TKSIM with its state file and `extra` arguments and waits
    // until it serves.
    void start_keyboard(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--dir",     (work / "hid").string(),
                                      "--variant", std::to_string(kVariant),
                                      "--state",   (work / "keyboard.state").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        keyboard = std::make_unique<ChildProcess>(ZD30_SIM_PATH, args);
        ASSERT_TRUE(wait_for([this] { return fs::exists(work / "hid" / "kb.sock"); }, 10000))
            << "93TKSIM did not start";
    }

    // Runs 93TKCTL against the keyboard.
    test_support::RunResult ctl(const std::vector<std::string>& args) {
        return test_support::run_command(ZD30_CTL_PATH, args,
                                         {"ZD30_HID_DIR=" + (work / "hid").string()}, 60s);
    }

    // Starts 93TK against the keyboard and returns its window (empty when
    // none appeared).
    std::string start_program() {
        auto env = x_env();
        env.push_back("ZD30_HID_DIR=" + (work / "hid").string());
        program = std::make_unique<ChildProcess>(ZD30_PROGRAM_PATH, std::vector<std::string>{}, env,
                                                 program_output().string());
        main_window = find_window();
        return main_window;
    }

    fs::path program_output() const { return work / "93TK.out"; }

    // The ids of the program's visible windows named exactly `name`.
    std::vector<std::string> windows_named(const std::string& name) {
        std::istringstream found(xdotool({"search", "--onlyvisible", "--name", name}));
        std::vector<std::string> ids;
        for (std::string id; found >> id;) ids.push_back(id);
        return ids;
    }

    // Waits for a message box of the program (a window besides the main
    // window whose title matches `title`, by default the model name),
    // captures it as `shot`, and answers it with `key` (Return: its default
    // button; Escape: No).
    bool answer_message(const std::string& shot, const std::string& key,
                        const std::string& title = kModelTitle) {
        std::string box;
        const bool appeared = wait_for(
            [&] {
                for (const std::string& id : windows_named(title)) {
                    if (id != main_window) box = id;
                }
                return !box.empty();
            },
            kStartTimeoutMs);
        if (!appeared) return false;
        std::this_thread::sleep_for(500ms);  // let it paint
        screenshot(geometry(box), shot);
        xdotool({"windowfocus", "--sync", box});
        xdotool({"key", "--clearmodifiers", key});
        return wait_for(
            [&] {
                const auto left = windows_named(title);
                return std::find(left.begin(), left.end(), box) == left.end();
            },
            10000);
    }

    void TearDown() override {
        if (HasFailure()) std::fputs(read_file(program_output().string()).c_str(), stderr);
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
    std::string main_window;
};

// The keys and the report box of the main window of variant 4, window pixels at 1x.
const QRect kKeyboardArea(120, 150, 880, 330);
const QRect kReportArea(47, 506, 913, 144);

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
    start_keyboard();
    const std::string window = start_program();
    ASSERT_FALSE(window.empty()) << "no 93TK window appeared";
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

    // The pointer on a key shows its lines in the report; captured as well.
    const QPoint key_q = centre_of(app::kFirstKeyElementId + 15);
    xdotool({"mousemove", std::to_string(g.x + key_q.x()), std::to_string(g.y + key_q.y())});
    EXPECT_TRUE(wait_for(
        [&] {
            return differing_pixels(english, screenshot(g, "main_en-US_hover.png"), kReportArea) >
                   50;
        },
        10000))
        << "the report did not show the key";

    // Moving on into the report box leaves the key: its look and its lines go.
    xdotool({"mousemove", std::to_string(g.x + kReportArea.center().x()),
             std::to_string(g.y + kReportArea.center().y())});
    const QRect key_area(key_q.x() - 20, key_q.y() - 18, 40, 36);
    EXPECT_TRUE(wait_for(
        [&] {
            const QImage left = screenshot(g, "main_en-US_report.png");
            return differing_pixels(english, left, kReportArea) == 0 &&
                   differing_pixels(english, left, key_area) == 0;
        },
        10000))
        << "the key stayed lit or its lines stayed in the report";

    // Exit asks whether to save a profile; Escape answers No.
    click(g, centre_of(skin::kMainExitId));
    EXPECT_TRUE(answer_message("message_save_on_exit_en-US.png", "Escape"));
    EXPECT_EQ(program->wait(30s), 0);
    const std::string printed = read_file(program_output().string());
    EXPECT_NE(printed.find("93TK(TCLR) V1.00\n"), std::string::npos) << printed;
}

// A keymap unlike the factory one: the letter row Q..P a power key, the home
// row A..L not set.
model::Configuration preloaded_keymap() {
    model::Configuration config;
    model::reset_to_defaults(config, kVariant);
    for (int key = 16; key <= 25; ++key)
        model::write_slot(config, key, 0, {.kind = 8, .code = 76, .sequence = {}});
    for (int key = 30; key <= 38; ++key) model::write_slot(config, key, 0, {});
    return config;
}

TEST_F(DesktopTest, ReadAllShowsTheKeyboardAndWriteKeysStoresTheFactoryKeymap) {
    start_keyboard();
    const std::string preload = (work / "preload.pro").string();
    ASSERT_TRUE(profile::SaveProfile(preloaded_keymap(), kVariant, preload));
    const auto written = ctl({"write-keys", preload});
    ASSERT_EQ(written.exit_status, 0) << written.err;

    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    const Geometry g = geometry(main_window);
    std::this_thread::sleep_for(1s);
    const QImage factory = screenshot(g, "readall_before.png");

    click(g, centre_of(skin::kMainReadAllId));
    ASSERT_TRUE(answer_message("message_readall_ok.png", "Return")) << "no OK!! after ReadAll";
    QImage read;
    EXPECT_TRUE(wait_for(
        [&] {
            read = screenshot(g, "readall_after.png");
            return differing_pixels(factory, read, kKeyboardArea) > 2000;
        },
        10000))
        << "the picture does not show the keyboard's keymap";
    // The power keys carry their red bars.
    EXPECT_GT(count_colour(read, qRgb(255, 0, 0)), count_colour(factory, qRgb(255, 0, 0)) + 100);

    click(g, centre_of(skin::kMainDefaultId));
    click(g, centre_of(skin::kMainWriteKeysId));
    ASSERT_TRUE(answer_message("message_writekeys_ok.png", "Return")) << "no OK!! after WriteKeys";
    click(g, centre_of(skin::kMainExitId));
    ASSERT_TRUE(answer_message("message_save_on_exit.png", "Escape"));
    EXPECT_EQ(program->wait(30s), 0);

    // The keyboard keeps the factory keymap across a restart.
    keyboard->stop();
    start_keyboard();
    const std::string read_back = (work / "read.pro").string();
    const auto read_result = ctl({"read", read_back});
    ASSERT_EQ(read_result.exit_status, 0) << read_result.err;
    model::Configuration held;
    ASSERT_TRUE(profile::LoadProfile(held, kVariant, read_back));
    model::Configuration factory_keymap;
    model::reset_to_defaults(factory_keymap, kVariant);
    for (int key = 1; key <= model::kKeyCount; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            const auto expected = model::read_slot(factory_keymap, key, layer);
            const auto got = model::read_slot(held, key, layer);
            EXPECT_EQ(got.kind, expected.kind) << "key " << key << " layer " << layer;
            EXPECT_EQ(got.code, expected.code) << "key " << key << " layer " << layer;
        }
    }
}

TEST_F(DesktopTest, ReadCounterFillsTheReport) {
    start_keyboard({"--press", "20=7", "--press", "5=3"});
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    const Geometry g = geometry(main_window);
    std::this_thread::sleep_for(1s);
    const QImage unread = screenshot(g, "counter_before.png");
    click(g, centre_of(skin::kMainReadCounterId));
    EXPECT_TRUE(wait_for(
        [&] {
            return differing_pixels(unread, screenshot(g, "counter_after.png"), kReportArea) > 50;
        },
        20000))
        << "the report shows no highest and lowest key";
    EXPECT_EQ(windows_named(kModelTitle).size(), 1u) << "a message after ReadCounter";
}

TEST_F(DesktopTest, UnpluggingTheKeyboardEndsTheProgram) {
    start_keyboard();
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    keyboard->stop();
    ASSERT_TRUE(answer_message("message_unplugged.png", "Return", "^93TK$"))
        << "no message about the keyboard";
    EXPECT_EQ(program->wait(30s), 1);
}

}  // namespace
}  // namespace zd30::e2e

// 93TK natively on a Wayland desktop: a headless sway, clicked through the
// seat's cursor (swaymsg seat - cursor) and typed to with wtype, against
// 93TKSIM. While the key settings window records a macro, Super+Return, which
// sway has bound to a command, reaches the window instead of sway; an Escape
// is recorded without closing the window; and the macro written to the
// keyboard holds Super, Return, A and Escape.

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <chrono>
#include <thread>

#include "model/configuration.h"
#include "model/keyboard_layout.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_colour.h"
#include "tests/e2e/desktop/keyboard_fixture.h"
#include "tests/support/headless_sway.h"

namespace zd30::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::run_command;

const std::string kGrim = "/usr/bin/grim";

// A window of the desktop: sway's container id, title, place and whether it
// has the keyboard focus.
struct DesktopWindow {
    long long id = 0;
    std::string title;
    QRect place;
    bool focused = false;
};

class WaylandDesktopTest : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        ASSERT_TRUE(fs::exists(kGrim)) << kGrim << " is missing: run scripts/deps";
        std::string why;
        ASSERT_TRUE(sway.start("bindsym Mod4+Return exec touch " + binding_mark().string(), why))
            << why;
    }

    void TearDown() override {
        KeyboardTest::TearDown();
        if (HasFailure()) std::fputs(sway.output().c_str(), stderr);
    }

    std::vector<std::string> wayland_env() const {
        std::vector<std::string> env = sway.env();
        env.insert(env.end(), {"QT_QPA_PLATFORM=wayland", "ASAN_OPTIONS=detect_leaks=0"});
        return env;
    }

    void wtype(const std::vector<std::string>& args) {
        EXPECT_TRUE(sway.wtype(args));
        std::this_thread::sleep_for(1s);
    }

    // The program's windows as sway shows them.
    std::vector<DesktopWindow> windows() const {
        const QJsonDocument tree = QJsonDocument::fromJson(
            QByteArray::fromStdString(sway.swaymsg({"-t", "get_tree"}).out));
        std::vector<DesktopWindow> found;
        collect_windows(tree.object(), found);
        return found;
    }

    static void collect_windows(const QJsonObject& node, std::vector<DesktopWindow>& found) {
        if (node.contains("pid")) {
            // The window's own surface inside its container (sway centres a
            // surface smaller than its container).
            const QJsonObject container = node["rect"].toObject();
            const QJsonObject surface = node["window_rect"].toObject();
            found.push_back({node["id"].toInteger(), node["name"].toString().toStdString(),
                             QRect(container["x"].toInt() + surface["x"].toInt(),
                                   container["y"].toInt() + surface["y"].toInt(),
                                   surface["width"].toInt(), surface["height"].toInt()),
                             node["focused"].toBool()});
        }
        for (const char* children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue child : node[children].toArray()) {
                collect_windows(child.toObject(), found);
            }
        }
    }

    // Waits for a window that is not among `known`, has the keyboard focus
    // (keys typed before would go elsewhere) and, when `title` is given, is
    // named so.
    DesktopWindow wait_for_new_window(const std::vector<DesktopWindow>& known,
                                      const std::string& title = {}) {
        DesktopWindow appeared;
        wait_for(
            [&] {
                for (const DesktopWindow& w : windows()) {
                    const bool old =
                        std::any_of(known.begin(), known.end(),
                                    [&](const DesktopWindow& k) { return k.id == w.id; });
                    if (!old && w.focused && (title.empty() || w.title == title)) appeared = w;
                }
                return appeared.id != 0;
            },
            kStartTimeoutMs);
        if (appeared.id == 0) return appeared;
        // A window may still take its final size and place once shown.
        std::this_thread::sleep_for(500ms);
        for (const DesktopWindow& w : windows()) {
            if (w.id == appeared.id) appeared = w;
        }
        return appeared;
    }

    bool wait_until_gone(const DesktopWindow& window) {
        return wait_for(
            [&] {
                const auto left = windows();
                return std::none_of(left.begin(), left.end(),
                                    [&](const DesktopWindow& w) { return w.id == window.id; });
            },
            20000);
    }

    // Clicks point `p` of `window` with the seat's cursor, then waits past
    // the key settings window's wait for a double click.
    void click(const DesktopWindow& window, QPoint p) {
        const QPoint at = window.place.topLeft() + p;
        sway.swaymsg(
            {"seat", "-", "cursor", "set", std::to_string(at.x()), std::to_string(at.y())});
        sway.swaymsg({"seat", "-", "cursor", "press", "button1"});
        sway.swaymsg({"seat", "-", "cursor", "release", "button1"});
        std::this_thread::sleep_for(500ms);
    }

    // Waits for a message box of the program (titled with the model name,
    // unlike the progress window before it), captures it as `shot` and
    // answers it with `key`.
    void answer_message(const DesktopWindow& main, const std::string& shot,
                        const std::string& key) {
        const DesktopWindow box = wait_for_new_window({main}, main.title);
        ASSERT_NE(box.id, 0) << "no message box appeared";
        screenshot(box, shot);
        wtype({"-k", key});
        EXPECT_TRUE(wait_until_gone(box)) << "the message box stayed";
    }

    // Captures `window` as it shows on the desktop into the screenshot folder.
    void screenshot(const DesktopWindow& window, const std::string& name) {
        const QRect& r = window.place;
        const std::string area = std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                                 std::to_string(r.width()) + "x" + std::to_string(r.height());
        const auto grab =
            run_command(kGrim, {"-g", area, kScreenshotDir + "/" + name}, wayland_env(), 20s);
        EXPECT_EQ(grab.exit_status, 0) << grab.err;
    }

    fs::path binding_mark() const { return sway.folder() / "binding-fired"; }

    test_support::HeadlessSway sway;
};

TEST_F(WaylandDesktopTest, RecordingAMacroTakesTheCompositorsShortcutKeys) {
    start_keyboard();
    start_program_process(wayland_env());
    const DesktopWindow main = wait_for_new_window({});
    ASSERT_NE(main.id, 0) << "no 93TK window appeared";
    ASSERT_EQ(main.title, "93TK(TCLR)");
    // The face's colour-key pixels (its rounded corners) show the desktop.
    screenshot(main, "wayland_main_window_zh-CN.png");
    const QImage face(QString::fromStdString(kScreenshotDir + "/wayland_main_window_zh-CN.png"));
    const QRgb key = skin::rgb_from_bgr(skin::colour_key(skin::SkinWindow::kMain));
    ASSERT_FALSE(face.isNull());
    EXPECT_NE(face.pixel(0, 0) | 0xFF000000, key | 0xFF000000)
        << "the colour key shows in the window's corner";
    constexpr int kMacroKey = 24;
    const skin::ElementArray settings_elements = skin::key_settings_elements(kVariant);
    const std::vector<std::string> super_return{"-M", "logo", "-k", "Return", "-m", "logo"};

    // Recorded once in each language; the English macro is the one kept.
    for (const std::string language : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(language);
        if (language == "en-US") click(main, centre_of(skin::kMainLanguageId));
        fs::remove(binding_mark());
        click(main, centre_of(model::kKeyElementBase + kMacroKey));
        const DesktopWindow settings = wait_for_new_window({main});
        ASSERT_NE(settings.id, 0) << "no key settings window";
        const auto press = [&](int id) { click(settings, centre_of(settings_elements, id)); };
        press(skin::kKeySettingsTabs.at(1));
        press(skin::kMacroNew);
        wtype({"-k", "Return"});  // keeps the proposed name
        press(skin::kMacroRecord);
        wtype(super_return);
        // Escape would close the window if the capture let it through.
        wtype({"-k", "a", "-k", "Escape"});
        screenshot(settings, "wayland_key_settings_recording_" + language + ".png");
        press(skin::kMacroRecord);  // Stop
        EXPECT_FALSE(fs::exists(binding_mark()))
            << "sway ran its Super+Return binding while recording";

        // Stopped, the window gives the compositor its shortcuts back.
        wtype(super_return);
        EXPECT_TRUE(wait_for([&] { return fs::exists(binding_mark()); }, 5000))
            << "sway's binding does not fire once the recording stopped";
        press(skin::kKeySettingsOk);
        ASSERT_TRUE(wait_until_gone(settings)) << "the key settings window stayed open";
    }

    click(main, centre_of(skin::kMainWriteKeysId));
    ASSERT_NO_FATAL_FAILURE(answer_message(main, "wayland_message_writekeys_en-US.png", "Return"));
    click(main, centre_of(skin::kMainExitId));
    ASSERT_NO_FATAL_FAILURE(
        answer_message(main, "wayland_message_save_on_exit_en-US.png", "Escape"));
    EXPECT_EQ(program->wait(30s), 0);

    model::Configuration held;
    ASSERT_NO_FATAL_FAILURE(read_back_keyboard(held));
    const model::KeyAssignment macro = model::read_slot(held, kMacroKey, 0);
    ASSERT_EQ(macro.kind, model::kKindMacro);
    // Press and release of each key come back as its name twice.
    EXPECT_EQ(macro_events(macro), (std::vector<std::wstring>{L"LWin", L"ENTER", L"ENTER", L"LWin",
                                                              L"A", L"A", L"ESC", L"ESC"}));
}

}  // namespace
}  // namespace zd30::e2e

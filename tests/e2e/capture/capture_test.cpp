// The key settings window with the program's real keyboard capture of an X
// server (Xvfb); the window itself is drawn off screen, the keys come from
// the X server: keys typed with xdotool become a recorded macro, a
// captured single key, a recorded combination and a recorded emulation, and
// another X client gets no key while a recording runs and gets them again
// once it stops. A key held 1.5 s records one press and its release, the
// delay between counted from its last repeat.
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <thread>

#include "capture_fixture.h"
#include "model/key_names.h"
#include "skin/layouts/key_settings_layout.h"
#include "tests/support/child_process.h"

#include <xcb/xcb.h>

namespace zd30::keyeditor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Texts = std::vector<std::wstring>;
using test_support::ChildProcess;

// Xvfb for the whole binary, stopped after the last test; should the test
// process die first, the server ends by itself (-terminate) with its last
// client.
ChildProcess* x_server = nullptr;
xcb_connection_t* x_keeper = nullptr;

class XServer : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing: run scripts/deps";
        ASSERT_TRUE(fs::exists("/usr/bin/xdotool")) << "xdotool is missing: run scripts/deps";
        for (int n = 310 + (getpid() % 50); n < 420; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            x_server =
                new ChildProcess("/usr/bin/Xvfb", {display, "-nolisten", "tcp", "-terminate"});
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && x_server->running() && !fs::exists(socket); ++i) {
                std::this_thread::sleep_for(50ms);
            }
            if (x_server->running() && fs::exists(socket)) {
                setenv("DISPLAY", display.c_str(), 1);
                // A client for the whole run, so that the server lives on
                // between the tests' own connections.
                x_keeper = xcb_connect(nullptr, nullptr);
                return;  // the server outlives the capture's last connection
            }
            delete x_server;
            x_server = nullptr;
        }
        FAIL() << "Xvfb did not start";
    }

    void TearDown() override {
        if (x_keeper != nullptr) xcb_disconnect(x_keeper);
        delete x_server;
    }
};
[[maybe_unused]] const auto* const kXServer = ::testing::AddGlobalTestEnvironment(new XServer);

// Another X client with the input focus, counting the key presses it gets.
class FocusedClient {
public:
    FocusedClient() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t window = xcb_generate_id(connection_);
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 600, 0, 100, 100,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                          &mask);
        xcb_map_window(connection_, window);
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~FocusedClient() { xcb_disconnect(connection_); }
    int presses() {
        int count = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_KEY_PRESS) ++count;
            free(event);
        }
        return count;
    }

private:
    xcb_connection_t* connection_;
};

class CaptureDesktopTest : public CaptureWindowTest {
protected:
    void xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "--delay");
        args.insert(args.begin(), "key");
        args.insert(args.begin() + 2, "40");
        const auto result =
            test_support::run_command("/usr/bin/xdotool", args, {}, std::chrono::seconds(10));
        ASSERT_EQ(result.exit_status, 0) << result.err;
    }
};

TEST_F(CaptureDesktopTest, AMacroIsRecordedFromTypedKeysWhileNoOtherClientGetsThem) {
    FocusedClient other;
    auto w = show_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    ASSERT_EQ(w->recording(), Recording::kMacro)
        << (desktop_services.messages.empty() ? std::wstring()
                                              : desktop_services.messages.back().text);
    xdotool({"a", "b"});
    QTRY_COMPARE_WITH_TIMEOUT(working(*w, SequenceList::kMacro).count(), 7, 5000);
    click(*w, skin::kKeySettingsOk);  // stops
    EXPECT_EQ(w->result(), 0);
    const model::ItemList& macro = working(*w, SequenceList::kMacro);
    ASSERT_EQ(macro.count(), 8);
    EXPECT_EQ(macro.text(0), L"A Down");
    EXPECT_EQ(macro.text(2), L"A UP");
    EXPECT_EQ(macro.text(4), L"B Down");
    EXPECT_EQ(macro.text(6), L"B UP");
    EXPECT_EQ(macro.text(7), L"<50 ms>");
    for (const int delay : {1, 3, 5}) EXPECT_TRUE(model::is_delay_entry(macro.text(delay)));
    EXPECT_EQ(other.presses(), 0) << "the other client got keys during the recording";

    xdotool({"a"});
    QTRY_COMPARE_WITH_TIMEOUT(other.presses(), 1, 3000);
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).kind, model::kKindMacro);
}

TEST_F(CaptureDesktopTest, AHeldKeyRecordsOnePressAndItsReleaseAfterTheLastRepeat) {
    auto w = show_window();
    ASSERT_NO_FATAL_FAILURE(record_macro_while(
        "/usr/bin/xdotool", {"keydown", "a", "sleep", "1.5", "keyup", "a"}, {}, *w));
    expect_held_key_macro(*w);
}

TEST_F(CaptureDesktopTest, ASingleKeyIsCapturedFromTheKeyboard) {
    auto w = show_window();
    click(*w, skin::kSingleCapture);
    ASSERT_EQ(w->recording(), Recording::kSingleCapture);
    xdotool({"Shift_R"});
    QTRY_COMPARE_WITH_TIMEOUT(w->session().selected_key_name(), std::wstring(L"RSHIFT"), 5000);
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(model::code_name(tables(), model::read_slot(config, 30, 0).code), L"RSHIFT");
}

TEST_F(CaptureDesktopTest, ACombinationAndAnEmulationAreRecordedFromTheKeyboard) {
    auto w = show_window();
    click(*w, skin::kComboModeRadio);
    click(*w, skin::kComboRecord);
    ASSERT_EQ(w->recording(), Recording::kCombination);
    xdotool({"ctrl+shift+a"});
    QTRY_COMPARE_WITH_TIMEOUT(working(*w, SequenceList::kCombo).texts(),
                              (Texts{L"LCTRL", L"LSHIFT", L"A"}), 5000);
    click(*w, skin::kKeySettingsTabs.at(2));  // stops the combination
    EXPECT_EQ(w->recording(), Recording::kNone);
    click(*w, skin::kKeySettingsTabs.at(2));
    click(*w, skin::kEmulateRecord);
    ASSERT_EQ(w->recording(), Recording::kEmulation);
    // Browser, mail, media-select, launch and sleep keys go by their names.
    xdotool({"h", "XF86Back", "XF86Mail", "XF86Tools", "XF86Calculator", "XF86Sleep"});
    QTRY_COMPARE_WITH_TIMEOUT(working(*w, SequenceList::kEmulation).texts(),
                              (Texts{L"H", L"Browser Back", L"Start Mail", L"Select Media",
                                     L"Start Application 2", L"Sleep"}),
                              5000);
    click(*w, skin::kKeySettingsOk);
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).kind, model::kKindEmulation);
    EXPECT_EQ(config.predefined_combo.child(0)->texts(), (Texts{})) << "only the page shown";
}

}  // namespace
}  // namespace zd30::keyeditor::testing

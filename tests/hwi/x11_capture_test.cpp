// Capture on a real X server (Xvfb): keys typed with xdotool reach the
// capturing window and no other X client; that client gets the keyboard back
// after UninstallHook, after the target window goes away and after the
// capturing process is killed. A second InstallHook replaces the first.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "hwi/CZD30HWI.h"
#include "hwi/capture_state.h"
#include "tests/hwi/capture_x_server.h"
#include "tests/hwi/post_recorder.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zd30::test::PostedKey;
using zd30::test::PostRecorder;
using zd30::test_support::ChildProcess;

// Bit 31 of WPARAM marks a release; bit 24 of LPARAM marks an extended key.
constexpr WPARAM kUp = WPARAM{1} << 31;
constexpr LPARAM kExtended = LPARAM{1} << 24;

// Another X client: a focused window that counts the key presses it gets.
class FocusedClient {
public:
    // Connects to $DISPLAY, which SetUp sets first, and makes a 200 by 200 window that selects key
    // presses.
    FocusedClient() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_EXPOSURE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 200, 200,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                          &mask);
        xcb_map_window(connection_, window_);
        // Each get_input_focus reply forces a round trip; the reply is freed unread, so the map
        // and the focus change are handled before the constructor returns.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~FocusedClient() { xcb_disconnect(connection_); }

    bool ok() const { return !xcb_connection_has_error(connection_); }

    // The key presses that arrived within `wait`.
    int presses(std::chrono::milliseconds wait) {
        int count = 0;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                // Masking with 0x7F drops the bit that marks events sent with SendEvent, so those
                // presses count as well.
                if ((event->response_type & 0x7F) == XCB_KEY_PRESS) ++count;
                free(event);
            }
            std::this_thread::sleep_for(10ms);
        }
        return count;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

class X11CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(x_server_.display().empty())
            << "Xvfb did not start (are Xvfb and xdotool there? scripts/deps)";
        // Set before FocusedClient is made, since its xcb_connect reads DISPLAY.
        setenv("DISPLAY", x_server_.display().c_str(), 1);
        client_ = std::make_unique<FocusedClient>();
        ASSERT_TRUE(client_->ok());
    }

    void TearDown() override {
        // Uninstalls while the client still exists, then unsets DISPLAY so later tests do not
        // inherit it.
        UninstallHook();
        client_.reset();
        unsetenv("DISPLAY");
    }

    void type(const std::string& keys) {
        // 20 ms between the keys xdotool types.
        ASSERT_EQ(x_server_.xdotool({"key", "--delay", "20", keys}), "");
    }

    zd30::test::CaptureXServer x_server_{140};
    std::unique_ptr<FocusedClient> client_;
};

TEST_F(X11CaptureTest, TypedKeysReachTheCaptureAndNoOtherClientUntilUninstall) {
    type("a");
    EXPECT_EQ(client_->presses(300ms), 1) << "the client does not get keys to begin with";

    PostRecorder recorder;
    ASSERT_TRUE(InstallHook(recorder.target())) << zd30::last_capture_error();
    type("a");
    // Up, then browser, mail, media-select, launch and sleep keys.
    const std::pair<const char*, WPARAM> extended_keys[] = {
        {"Up", 0x26},
        {"XF86Back", 0xA6},
        {"XF86Search", 0xAA},
        {"XF86Mail", 0xB4},
        {"XF86Tools", 0xB5},
        {"XF86MyComputer", 0xB6},
        {"XF86Calculator", 0xB7},
        {"XF86Sleep", 0x5F},
    };
    // a comes without the extended flag; Up and the XF86 keys carry it.
    std::vector<PostedKey> expected{{'A', 0}, {'A' | kUp, 0}};
    for (const auto& [key, vk] : extended_keys) {
        type(key);
        expected.insert(expected.end(), {{vk, kExtended}, {vk | kUp, kExtended}});
    }
    ASSERT_TRUE(recorder.wait_for(expected.size(), 3s));
    EXPECT_EQ(recorder.posts(), expected);
    // While captured, the focused client gets no key.
    EXPECT_EQ(client_->presses(300ms), 0);

    UninstallHook();
    type("a");
    // After UninstallHook the client gets a again and the recorder's count does not grow.
    EXPECT_EQ(client_->presses(500ms), 1);
    EXPECT_EQ(recorder.posts().size(), expected.size());
}

TEST_F(X11CaptureTest, AHeldKeyRepeatsAsPressesOnly) {
    PostRecorder recorder;
    ASSERT_TRUE(InstallHook(recorder.target()));
    // a is held 1.2 s, so the server's autorepeat has time to start.
    ASSERT_EQ(x_server_.xdotool({"keydown", "a", "sleep", "1.2", "keyup", "a"}), "");
    ASSERT_TRUE(recorder.wait_for(2, 3s));
    std::this_thread::sleep_for(200ms);
    const std::vector<PostedKey> posts = recorder.posts();
    ASSERT_GE(posts.size(), 2U);
    // Every post but the last is a press of A, with no release between repeats.
    for (size_t i = 0; i + 1 < posts.size(); ++i) EXPECT_EQ(posts[i], (PostedKey{'A', 0})) << i;
    EXPECT_EQ(posts.back(), (PostedKey{'A' | kUp, 0}));
}

TEST_F(X11CaptureTest, ASecondInstallReplacesTheFirstCapture) {
    PostRecorder first;
    PostRecorder second;
    ASSERT_TRUE(InstallHook(first.target()));
    ASSERT_TRUE(InstallHook(second.target())) << zd30::last_capture_error();
    type("a");
    ASSERT_TRUE(second.wait_for(2, 3s));
    // The replaced capture posted nothing.
    EXPECT_TRUE(first.posts().empty());
    UninstallHook();
    type("a");
    EXPECT_EQ(client_->presses(500ms), 1) << "one UninstallHook leaves no grab behind";
}

TEST_F(X11CaptureTest, CaptureEndsWhenItsWindowGoesAway) {
    auto recorder = std::make_unique<PostRecorder>();
    ASSERT_TRUE(InstallHook(recorder->target()));
    // Destroying the recorder removes its target window; 400 ms later the capture has ended and
    // the client has the keyboard back.
    recorder.reset();
    std::this_thread::sleep_for(400ms);
    type("a");
    EXPECT_EQ(client_->presses(500ms), 1);
}

TEST_F(X11CaptureTest, AGrabHeldElsewhereIsReportedAndTheDyingHolderGivesItBack) {
    // The process id in the name keeps runs on the same machine apart.
    const fs::path output = fs::temp_directory_path() / ("holder" + std::to_string(getpid()));
    ChildProcess holder(CAPTURE_HOLDER_PATH, {}, {"DISPLAY=" + x_server_.display()},
                        output.string());
    // Polls up to 100 × 50 ms = 5 s for the holder to report that it holds the keyboard.
    for (int i = 0; i < 100 && zd30::test_support::read_file(output).empty(); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(zd30::test_support::read_file(output), "captured\n");

    PostRecorder recorder;
    // InstallHook fails, and its error names another program as the holder.
    EXPECT_FALSE(InstallHook(recorder.target()));
    EXPECT_NE(zd30::last_capture_error().find("another program"), std::string::npos)
        << zd30::last_capture_error();
    type("a");
    // The holder's grab keeps keys from the client too.
    EXPECT_EQ(client_->presses(300ms), 0);

    // Once the holder is stopped and its connection closes, the server drops its grab and the
    // client gets keys again.
    holder.stop(0ms);
    fs::remove(output);
    std::this_thread::sleep_for(200ms);
    type("a");
    EXPECT_EQ(client_->presses(500ms), 1);
}

}  // namespace

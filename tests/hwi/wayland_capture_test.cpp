// Capture in a Wayland session, on a headless sway: keys typed with wtype
// into a window of the test's own reach the capture's target as the same
// events the X11 capture gives, Super+Return, bound to a command in sway,
// among them; sway gets its shortcut back after UninstallHook. A held key
// repeats as under X11. The target hears once when sway refuses its
// shortcuts or takes them back. A second InstallWaylandHook replaces the
// first; without a window none starts. On weston, a compositor without the
// keyboard-shortcuts-inhibit protocol, keys and repeats are captured all the
// same.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include "hwi/CZD30HWI.h"
#include "hwi/capture_state.h"
#include "tests/hwi/capture_x_server.h"
#include "tests/hwi/post_recorder.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_sway.h"
#include "tests/support/temp_dir.h"
#include "xdg-shell-client-protocol.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zd30::test::PostedKey;
using zd30::test::PostRecorder;

// Bit 31 of a posted WPARAM marks a release, so 'A' | kUp is the release of A that follows the
// press 'A'.
constexpr WPARAM kUp = WPARAM{1} << 31;
// Bit 24 of a posted LPARAM flags an extended key: the tests expect it on Super and the named XF86
// keys, and 0 on letters and Return.
constexpr LPARAM kExtended = LPARAM{1} << 24;
// Virtual key numbers the target receives for left Super and Return.
constexpr WPARAM kLeftWindows = 0x5B;
constexpr WPARAM kReturn = 0x0D;
// Set as the toplevel's app id, so that sway criteria such as [app_id="..."] in SetUp and in the
// shortcuts_inhibitor command pick out this window.
constexpr const char* kAppId = "zd30-capture-test";

// A window of the test's own connection, shown with a plain buffer. Its
// events are dispatched whenever the test pumps, on the test's thread, while
// a capture reads the same connection on its own.
class TestWindow {
public:
    // Any failed step returns early and leaves the later members null, so shown() stays false and
    // the destructor skips what was never made.
    explicit TestWindow(const fs::path& socket) : display_(wl_display_connect(socket.c_str())) {
        if (display_ == nullptr) return;
        wl_registry* registry = wl_display_get_registry(display_);
        wl_registry_add_listener(registry, &kRegistryListener, this);
        // The roundtrip delivers every global to on_global before the registry goes; without it
        // compositor_, shm_ and shell_ would still be null on the next line.
        wl_display_roundtrip(display_);
        wl_registry_destroy(registry);
        if (compositor_ == nullptr || shm_ == nullptr || shell_ == nullptr) return;
        // The listener only answers pings; it needs no object, hence nullptr as data.
        xdg_wm_base_add_listener(shell_, &kShellListener, nullptr);
        surface_ = wl_compositor_create_surface(compositor_);
        xdg_surface_ = xdg_wm_base_get_xdg_surface(shell_, surface_);
        xdg_surface_add_listener(xdg_surface_, &kSurfaceListener, this);
        toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
        xdg_toplevel_set_app_id(toplevel_, kAppId);
        // A first commit with no buffer asks for the initial configure; xdg-shell allows a buffer
        // only after that configure is acked.
        wl_surface_commit(surface_);
        // Blocks until on_configure has run; a dispatch error returns -1 and ends the loop, so a
        // dead connection cannot spin it forever.
        while (!configured_ && wl_display_dispatch(display_) >= 0) {}
        attach_buffer();
        // Waits until the compositor has handled the commit carrying the buffer before the window
        // counts as ready.
        wl_display_roundtrip(display_);
    }

    // Frees in the reverse order of creation: buffer and roles before the surface, bound globals
    // last, then the connection.
    ~TestWindow() {
        if (display_ == nullptr) return;
        if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
        if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
        if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
        if (surface_ != nullptr) wl_surface_destroy(surface_);
        if (shell_ != nullptr) xdg_wm_base_destroy(shell_);
        if (shm_ != nullptr) wl_shm_destroy(shm_);
        if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
        wl_display_disconnect(display_);
    }

    wl_display* display() const { return display_; }
    wl_surface* surface() const { return surface_; }
    // True once configured, even if attach_buffer could not make a buffer.
    bool shown() const { return surface_ != nullptr && configured_; }
    // Nonzero after a protocol error, which also ends the connection for the capture that shares
    // it.
    bool healthy() const { return wl_display_get_error(display_) == 0; }
    // Answers the compositor (its pings and configures).
    void pump() { wl_display_roundtrip(display_); }
    // Answers the compositor for half a second, while typed keys arrive.
    void answer_while_typed() {
        // Five roundtrips 100 ms apart; each one blocks until the compositor has answered.
        for (int i = 0; i < 5; ++i) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

private:
    void attach_buffer() {
        // 200 by 200 pixels of 4 bytes: a stride of 800 bytes and 160000 bytes in all.
        constexpr int kSide = 200, kStride = kSide * 4, kSize = kStride * kSide;
        // ftruncate fills the file with zeros, so the XRGB8888 buffer is black without ever being
        // mapped.
        const int fd = memfd_create("window", MFD_CLOEXEC);
        // On failure buffer_ stays null and nothing is attached.
        if (fd < 0 || ftruncate(fd, kSize) != 0) return;
        wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, kSize);
        buffer_ = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, kStride, WL_SHM_FORMAT_XRGB8888);
        // The pool and its fd can go at once: under wl_shm the pool's memory lives on while a
        // buffer made from it exists.
        wl_shm_pool_destroy(pool);
        close(fd);
        wl_surface_attach(surface_, buffer_, 0, 0);
        wl_surface_commit(surface_);
    }

    // Binds version 1 of the three interfaces the window needs and ignores every other global; a
    // global offered twice overwrites the earlier binding.
    static void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                          uint32_t) {
        auto* self = static_cast<TestWindow*>(data);
        const std::string_view offered(interface);
        if (offered == wl_compositor_interface.name) {
            self->compositor_ = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, 1));
        } else if (offered == wl_shm_interface.name) {
            self->shm_ =
                static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        } else if (offered == xdg_wm_base_interface.name) {
            self->shell_ = static_cast<xdg_wm_base*>(
                wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        }
    }

    // Acks every configure, later ones met during pump() included; configured_ only ever turns
    // true.
    static void on_configure(void* data, xdg_surface* surface, uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        static_cast<TestWindow*>(data)->configured_ = true;
    }

    static const wl_registry_listener kRegistryListener;
    static const xdg_wm_base_listener kShellListener;
    static const xdg_surface_listener kSurfaceListener;

    wl_display* display_;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* shell_ = nullptr;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdg_surface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    bool configured_ = false;
};

// The second entry, global removal, is ignored.
const wl_registry_listener TestWindow::kRegistryListener{TestWindow::on_global,
                                                         [](void*, wl_registry*, uint32_t) {}};
const xdg_wm_base_listener TestWindow::kShellListener{
    [](void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
const xdg_surface_listener TestWindow::kSurfaceListener{TestWindow::on_configure};

class WaylandCaptureTest : public ::testing::Test {
protected:
    // The binding creates mark() when sway runs it, so the file's existence tells whether sway,
    // rather than the capture, got Super+Return.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(sway.start("bindsym Mod4+Return exec touch " + mark().string(), why)) << why;
        window = std::make_unique<TestWindow>(sway.display());
        ASSERT_TRUE(window->shown()) << "the test's window was not shown";
        const std::string focus = std::string("[app_id=\"") + kAppId + "\"] focus";
        const auto end = std::chrono::steady_clock::now() + 10s;
        // swaymsg fails until sway has mapped a window with the app id; the window is pumped
        // meanwhile so it can answer configures, for at most 10 s.
        while (sway.swaymsg({focus}).exit_status != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "sway never showed the window";
            window->pump();
            std::this_thread::sleep_for(100ms);
        }
    }

    // Uninstalls before the fixture's members are destroyed, so the capture stops reading the
    // window's connection before that connection closes; sway's output is printed only for failed
    // tests.
    void TearDown() override {
        UninstallHook();
        if (HasFailure()) std::fputs(sway.output().c_str(), stderr);
    }

    // Types on sway's seat, keeping the test's window answering meanwhile.
    void type(const std::vector<std::string>& keys) {
        // An ASSERT here only leaves type(); the calling test goes on.
        ASSERT_TRUE(sway.wtype(keys));
        window->answer_while_typed();
    }

    // -M logo holds Super, -k Return taps Return, -m logo lets Super go.
    void type_super_return() { type({"-M", "logo", "-k", "Return", "-m", "logo"}); }

    fs::path mark() const { return sway.folder() / "binding-fired"; }

    zd30::test_support::HeadlessSway sway;
    std::unique_ptr<TestWindow> window;
    PostRecorder recorder;
};

TEST_F(WaylandCaptureTest, KeysAndTheCompositorsShortcutsReachTheTargetUntilUninstall) {
    // sway offers the keyboard-shortcuts-inhibit protocol.
    EXPECT_TRUE(WaylandOffersShortcutInhibit(window->display()));
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()))
        << zd30::last_capture_error();
    type_super_return();
    type({"-k", "a"});
    // Browser, mail, media-select, launch and sleep keys.
    const std::vector<std::pair<std::string, WPARAM>> named{
        {"XF86Back", 0xA6},  {"XF86Search", 0xAA},     {"XF86Mail", 0xB4},
        {"XF86Tools", 0xB5}, {"XF86MyComputer", 0xB6}, {"XF86Calculator", 0xB7},
        {"XF86Sleep", 0x5F},
    };
    std::vector<std::string> typed;
    for (const auto& [key, vk] : named) typed.insert(typed.end(), {"-k", key});
    type(typed);
    // Super+Return gives four posts (Super down, Return down, Return up, Super up), a gives two
    // and each named key two: 6 + 2 × 7 = 20.
    const size_t count = 6 + 2 * named.size();
    ASSERT_TRUE(recorder.wait_for(count, 5s)) << recorder.posts().size() << " posts";
    // Super came as modifier state alone; it is pressed around Return.
    std::vector<PostedKey> expected{
        {kLeftWindows, kExtended},       {kReturn, 0}, {kReturn | kUp, 0},
        {kLeftWindows | kUp, kExtended}, {'A', 0},     {'A' | kUp, 0}};
    for (const auto& [key, vk] : named) {
        expected.insert(expected.end(), {{vk, kExtended}, {vk | kUp, kExtended}});
    }
    EXPECT_EQ(recorder.posts(), expected);
    // The binding must not have run while the capture held sway's shortcuts.
    EXPECT_FALSE(fs::exists(mark())) << "sway ran its binding while the capture held it";
    // no_shortcuts counts the reports that shortcuts were refused or taken back.
    EXPECT_EQ(recorder.no_shortcuts(), 0) << "sway handed its shortcuts over";

    // After UninstallHook the same chord runs sway's binding; type() has already waited half a
    // second when mark() is checked.
    UninstallHook();
    type_super_return();
    EXPECT_TRUE(fs::exists(mark())) << "sway did not get its shortcut back";
    // Still 20 posts.
    EXPECT_EQ(recorder.posts().size(), count) << "keys after UninstallHook were captured";
    EXPECT_TRUE(window->healthy());
}

TEST_F(WaylandCaptureTest, AHeldKeyRepeatsAsPressesUntilItsRelease) {
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()));
    // wtype presses a, sleeps 1500 ms and releases it.
    type({"-P", "a", "-s", "1500", "-p", "a"});
    // Returns after the first two posts; the 300 ms after it let the rest and the release arrive.
    ASSERT_TRUE(recorder.wait_for(2, 5s));
    std::this_thread::sleep_for(300ms);
    const std::vector<PostedKey> posts = recorder.posts();
    // sway's keyboards repeat 25 times a second after 600 ms: about 22 in
    // 1.5 s.
    EXPECT_GE(posts.size(), 15U);
    EXPECT_LE(posts.size(), 30U);
    // Every post before the last is a press of A: no release comes between repeats.
    for (size_t i = 0; i + 1 < posts.size(); ++i) EXPECT_EQ(posts[i], (PostedKey{'A', 0})) << i;
    EXPECT_EQ(posts.back(), (PostedKey{'A' | kUp, 0})) << "no repeat after the release";
}

TEST_F(WaylandCaptureTest, ShortcutsTakenBackOrRefusedAreSaidOnce) {
    const std::string window_rule = std::string("[app_id=\"") + kAppId + "\"]";
    // Handed over, then taken back while capturing.
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()));
    type({"-k", "a"});
    ASSERT_TRUE(recorder.wait_for(2, 5s));
    EXPECT_EQ(recorder.no_shortcuts(), 0) << "handed over";
    // Disables the inhibitor for this window, so sway takes its shortcuts back while the capture
    // runs.
    ASSERT_EQ(sway.swaymsg({window_rule, "shortcuts_inhibitor", "disable"}).exit_status, 0);
    type({"-k", "a"});
    type({"-k", "b"});
    // Six posts: two for each of the three taps.
    ASSERT_TRUE(recorder.wait_for(6, 5s)) << "keys go on being captured";
    // One report, though two keys followed the takeback.
    EXPECT_EQ(recorder.no_shortcuts(), 1);

    // Refused from the start: the first key tells.
    PostRecorder refused;
    // Replaces the first capture on the same window while sway's rule still refuses the inhibitor.
    ASSERT_TRUE(InstallWaylandHook(refused.target(), window->display(), window->surface()));
    type({"-k", "a"});
    type({"-k", "b"});
    ASSERT_TRUE(refused.wait_for(4, 5s)) << "keys go on being captured";
    // The refusal is said once across both keys.
    EXPECT_EQ(refused.no_shortcuts(), 1);
    // With the inhibitor refused, sway runs its binding even while capturing.
    type_super_return();
    EXPECT_TRUE(fs::exists(mark())) << "sway kept its binding";
    // The replaced capture reports nothing more.
    EXPECT_EQ(recorder.no_shortcuts(), 1);
}

TEST_F(WaylandCaptureTest, ASecondInstallReplacesTheFirst) {
    // Two installs on the same target and window.
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()));
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()));
    type({"-k", "a"});
    ASSERT_TRUE(recorder.wait_for(2, 5s));
    std::this_thread::sleep_for(300ms);
    // Only one capture posts, so each key comes once.
    EXPECT_EQ(recorder.posts(), (std::vector<PostedKey>{{'A', 0}, {'A' | kUp, 0}}))
        << "each key once";
    type_super_return();
    EXPECT_FALSE(fs::exists(mark())) << "the second capture holds the shortcuts too";
    // Two inhibitors for one surface and seat would be a protocol error and end the connection.
    EXPECT_TRUE(window->healthy()) << "the compositor saw two inhibitors for one window";
}

TEST_F(WaylandCaptureTest, WithoutAWindowNoCaptureStarts) {
    // A null surface or a null display is refused, and a reason is left in last_capture_error.
    EXPECT_FALSE(InstallWaylandHook(recorder.target(), window->display(), nullptr));
    EXPECT_FALSE(zd30::last_capture_error().empty());
    EXPECT_FALSE(InstallWaylandHook(recorder.target(), nullptr, window->surface()));
    EXPECT_FALSE(WaylandOffersShortcutInhibit(nullptr));
    type({"-k", "a"});
    // No capture is running, so nothing is posted.
    EXPECT_TRUE(recorder.posts().empty());
}

// weston in an X server's window (its headless backend offers no seat at
// all), with the kiosk shell, which gives the newest window the keyboard
// focus: keys typed into the X server reach the test's window through weston.
class WestonCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // weston is run from this fixed path.
        ASSERT_TRUE(fs::exists(kWeston)) << kWeston << " is missing: run scripts/deps";
        ASSERT_FALSE(x_server.display().empty()) << "Xvfb did not start: run scripts/deps";
        // Makes the runtime folder, where weston puts its socket, accessible to its owner alone.
        fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        // x11 backend inside the Xvfb, software rendering with pixman, the kiosk shell and a named
        // socket; WAYLAND_DISPLAY is cleared for weston.
        weston = std::make_unique<zd30::test_support::ChildProcess>(
            kWeston,
            std::vector<std::string>{"--backend=x11-backend.so", "--use-pixman",
                                     "--shell=kiosk-shell.so", "--socket=" + kSocket},
            std::vector<std::string>{"DISPLAY=" + x_server.display(),
                                     "XDG_RUNTIME_DIR=" + runtime.path().string(),
                                     "WAYLAND_DISPLAY="},
            runtime.file("weston.out"));
        const fs::path socket = runtime.path() / kSocket;
        // Up to 200 × 50 ms = 10 s, ending early if weston exits.
        for (int i = 0; i < 200 && weston->running() && !fs::exists(socket); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(fs::exists(socket)) << "weston did not start: " << output();
        // The window connects by the socket's full path.
        window = std::make_unique<TestWindow>(socket);
        ASSERT_TRUE(window->shown()) << "the test's window was not shown: " << output();
    }

    void TearDown() override {
        // Uninstalls and closes the window's connection before weston's output is read and the
        // child is stopped.
        UninstallHook();
        window.reset();
        if (HasFailure()) std::fputs(output().c_str(), stderr);
    }

    // Runs xdotool, keeping the test's window answering meanwhile.
    void xdotool(const std::vector<std::string>& args) {
        // xdotool's output must be empty.
        ASSERT_EQ(x_server.xdotool(args), "");
        window->answer_while_typed();
    }

    std::string output() const { return zd30::test_support::read_file(runtime.file("weston.out")); }

    static constexpr const char* kWeston = "/usr/bin/weston";
    inline static const std::string kSocket = "zd30-weston";

    zd30::test::CaptureXServer x_server{260};
    zd30::test_support::TempDir runtime{"weston"};
    std::unique_ptr<zd30::test_support::ChildProcess> weston;
    std::unique_ptr<TestWindow> window;
    PostRecorder recorder;
};

TEST_F(WestonCaptureTest, WithoutTheProtocolKeysAndRepeatsAreCapturedAllTheSame) {
    // weston lacks the keyboard-shortcuts-inhibit protocol.
    EXPECT_FALSE(WaylandOffersShortcutInhibit(window->display()));
    ASSERT_TRUE(InstallWaylandHook(recorder.target(), window->display(), window->surface()))
        << zd30::last_capture_error();
    xdotool({"key", "a"});
    ASSERT_TRUE(recorder.wait_for(2, 5s)) << recorder.posts().size() << " posts";
    EXPECT_EQ(recorder.posts(), (std::vector<PostedKey>{{'A', 0}, {'A' | kUp, 0}}));

    // weston's keyboards repeat 40 times a second after 400 ms: about 24 in
    // a second.
    xdotool({"keydown", "b", "sleep", "1", "keyup", "b"});
    // Returns once four posts have come; the 300 ms after it let the repeats and the release
    // arrive.
    ASSERT_TRUE(recorder.wait_for(4, 5s));
    std::this_thread::sleep_for(300ms);
    const std::vector<PostedKey> posts = recorder.posts();
    // The first two posts are the a tap; (1000 − 400) / 25 = 24 presses of b, bounded from 15 to
    // 32 for timing slack.
    EXPECT_GE(posts.size(), 2U + 15U);
    EXPECT_LE(posts.size(), 2U + 32U);
    // From the third post to the one before last, every post is a press of B.
    for (size_t i = 2; i + 1 < posts.size(); ++i) EXPECT_EQ(posts[i], (PostedKey{'B', 0})) << i;
    EXPECT_EQ(posts.back(), (PostedKey{'B' | kUp, 0}));
    // Without the protocol, weston was asked nothing, so nothing is counted.
    EXPECT_EQ(recorder.no_shortcuts(), 0) << "nothing was asked of weston, nothing refused";
}

}  // namespace

// The key settings window natively on a Wayland desktop, a headless sway,
// with the program's keyboard capture, typed to with wtype: a key held 1.5 s
// records one press and its release, the delay between counted from its last
// repeat, as under X11; a desktop that refuses to hand its shortcuts over is
// told of once, when the recording stops, and the recording keeps every key.
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>

#include "capture_fixture.h"
#include "skin/layouts/key_settings_layout.h"
#include "tests/support/headless_sway.h"

namespace zd30::keyeditor::testing {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::wstring>;

const std::string kWtype = "/usr/bin/wtype";

// One sway for the test process; Qt connects to it when the first window
// opens, so it starts before the first test.
test_support::HeadlessSway* sway = nullptr;

class WaylandDesktop : public ::testing::Environment {
public:
    void SetUp() override {
        sway = new test_support::HeadlessSway;
        std::string why;
        ASSERT_TRUE(sway->start("", why)) << why;
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        for (const std::string& entry : sway->env()) {
            const auto equals = entry.find('=');
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
    }
    void TearDown() override {
        // Qt ends the process when its compositor goes away: it leaves first.
        delete qApp;
        delete sway;
    }
};
[[maybe_unused]] const auto* const kDesktop =
    ::testing::AddGlobalTestEnvironment(new WaylandDesktop);

class WaylandCaptureDesktopTest : public CaptureWindowTest {
protected:
    void TearDown() override {
        if (HasFailure()) std::fputs(sway->output().c_str(), stderr);
    }

    // The window shown and given the keyboard focus.
    std::unique_ptr<CZD30DialogKeyMapSettings> focused_window() {
        auto w = show_window();
        const std::string focus = program_windows() + " focus";
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (sway->swaymsg({focus}).exit_status != 0) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "sway never showed the window";
                break;
            }
            QTest::qWait(100);
        }
        QTest::qWait(300);
        return w;
    }

    // sway's criteria for the test program's windows.
    static std::string program_windows() { return "[pid=" + std::to_string(getpid()) + "]"; }
};

TEST_F(WaylandCaptureDesktopTest, AHeldKeyRecordsOnePressAndItsReleaseAfterTheLastRepeat) {
    auto w = focused_window();
    ASSERT_NO_FATAL_FAILURE(
        record_macro_while(kWtype, {"-P", "a", "-s", "1500", "-p", "a"}, sway->env(), *w));
    expect_held_key_macro(*w);
    EXPECT_TRUE(desktop_services.messages.empty()) << "sway handed its shortcuts over";
}

TEST_F(WaylandCaptureDesktopTest, ShortcutsRefusedAreToldOnceWhenTheRecordingStops) {
    auto w = focused_window();
    ASSERT_EQ(sway->swaymsg({program_windows(), "shortcuts_inhibitor", "disable"}).exit_status, 0);
    ASSERT_NO_FATAL_FAILURE(record_macro_while(kWtype, {"-k", "XF86Mail"}, sway->env(), *w));
    ASSERT_EQ(desktop_services.messages.size(), 1U);
    EXPECT_NE(desktop_services.messages[0].text.find(L"system shortcuts"), std::wstring::npos);
    EXPECT_FALSE(desktop_services.messages[0].while_capturing);
    const model::ItemList& macro = working(*w, SequenceList::kMacro);
    ASSERT_EQ(macro.count(), 4);
    EXPECT_EQ(macro.text(0), L"Start Mail Down");
    EXPECT_EQ(macro.text(2), L"Start Mail UP");

    ASSERT_NO_FATAL_FAILURE(record_macro_while(kWtype, {"-k", "a"}, sway->env(), *w));
    EXPECT_EQ(desktop_services.messages.size(), 1U) << "told once";
    EXPECT_EQ(working(*w, SequenceList::kMacro).texts().front(), L"A Down");
}

}  // namespace
}  // namespace zd30::keyeditor::testing

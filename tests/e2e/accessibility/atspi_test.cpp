// 93TK on Xvfb against 93TKSIM, read and driven as a screen reader does:
// through AT-SPI on a private D-Bus session with its own accessibility bus.
// The main window's commands are found by name and pressed through their
// action, the report box's text is read by its name, and the window is
// walked with Tab and Return alone.

#include <atspi/atspi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "tests/e2e/desktop/desktop_fixture.h"

namespace zd30::e2e {
namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;

std::string take(gchar* text) {
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

std::string name_of(AtspiAccessible* a) { return take(atspi_accessible_get_name(a, nullptr)); }

// The first accessible under `root` (depth first) that `match` accepts, with
// a reference the caller drops; nullptr when none.
AtspiAccessible* find(AtspiAccessible* root, const std::function<bool(AtspiAccessible*)>& match,
                      int depth = 0) {
    if (match(root)) return static_cast<AtspiAccessible*>(g_object_ref(root));
    if (depth > 6) return nullptr;
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (child == nullptr) continue;
        AtspiAccessible* found = find(child, match, depth + 1);
        g_object_unref(child);
        if (found) return found;
    }
    return nullptr;
}

bool has_role_and_name(AtspiAccessible* a, AtspiRole role, const std::string& name) {
    return atspi_accessible_get_role(a, nullptr) == role && name_of(a) == name;
}

bool focused(AtspiAccessible* a) {
    AtspiStateSet* states = atspi_accessible_get_state_set(a);
    const bool is = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    g_object_unref(states);
    return is;
}

class AtspiTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(start_buses());
        start_keyboard();
    }
    void TearDown() override {
        if (app) g_object_unref(app);
        atspi_exit();
        DesktopTest::TearDown();
        bus_launcher.reset();
        session_bus.reset();
    }

    // A session bus of the test's own, and the accessibility bus on it.
    void start_buses() {
        const std::string address_file = (work / "dbus.address").string();
        session_bus = std::make_unique<ChildProcess>(
            "/usr/bin/dbus-daemon",
            std::vector<std::string>{"--session", "--nofork", "--print-address=1"},
            std::vector<std::string>{}, address_file, (work / "dbus.err").string());
        ASSERT_TRUE(wait_for(
            [&] { return test_support::read_file(address_file).find('\n') != std::string::npos; },
            10000));
        address = test_support::read_file(address_file);
        address.erase(address.find('\n'));
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        bus_launcher = std::make_unique<ChildProcess>(
            "/usr/libexec/at-spi-bus-launcher", std::vector<std::string>{"--launch-immediately"},
            std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=" + address},
            (work / "atspi.out").string());
        ASSERT_EQ(atspi_init(), 0);
    }

    // Starts 93TK with the accessibility bridge on and finds it on the bus.
    void start_accessible_program() {
        std::vector<std::string> env = x_env();
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        env.push_back("QT_ACCESSIBILITY=1");
        start_program_process(env);
        main_window = find_window();
        ASSERT_FALSE(main_window.empty()) << test_support::read_file(program_output().string());
        ASSERT_TRUE(wait_for(
            [&] {
                AtspiAccessible* desktop = atspi_get_desktop(0);
                const int count = atspi_accessible_get_child_count(desktop, nullptr);
                for (int i = 0; i < count && app == nullptr; ++i) {
                    AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
                    if (a && name_of(a) == "93TK")
                        app = a;
                    else if (a)
                        g_object_unref(a);
                }
                g_object_unref(desktop);
                return app != nullptr;
            },
            kStartTimeoutMs))
            << "93TK is not on the accessibility bus";
    }

    // The push button named `name`, waited for (nullptr when it never shows).
    AtspiAccessible* button(const std::string& name) {
        AtspiAccessible* found = nullptr;
        wait_for(
            [&] {
                atspi_accessible_clear_cache(app);
                found = find(app, [&](AtspiAccessible* a) {
                    return has_role_and_name(a, ATSPI_ROLE_PUSH_BUTTON, name);
                });
                return found != nullptr;
            },
            10000);
        return found;
    }

    void press(AtspiAccessible* a) {
        AtspiAction* action = atspi_accessible_get_action_iface(a);
        ASSERT_NE(action, nullptr);
        ASSERT_GE(atspi_action_get_n_actions(action, nullptr), 1);
        EXPECT_EQ(take(atspi_action_get_action_name(action, 0, nullptr)), "Press");
        EXPECT_TRUE(atspi_action_do_action(action, 0, nullptr));
        g_object_unref(action);
    }

    // The whole text of the report box, found by its name `name`.
    std::string report(const std::string& name) {
        atspi_accessible_clear_cache(app);
        AtspiAccessible* box = find(app, [&name](AtspiAccessible* a) {
            AtspiText* text = atspi_accessible_get_text_iface(a);
            if (text) g_object_unref(text);
            return text != nullptr && atspi_accessible_get_role(a, nullptr) != ATSPI_ROLE_LABEL &&
                   name_of(a) == name;
        });
        if (box == nullptr) return {};
        AtspiText* text = atspi_accessible_get_text_iface(box);
        const std::string all = take(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
        g_object_unref(box);
        return all;
    }

    std::string address;
    std::unique_ptr<ChildProcess> session_bus;
    std::unique_ptr<ChildProcess> bus_launcher;
    AtspiAccessible* app = nullptr;
};

TEST_F(AtspiTest, CommandsFoundByNamePressedAndTheWindowWalkedWithTabAndReturn) {
    ASSERT_NO_FATAL_FAILURE(start_accessible_program());
    // In Chinese, as every run starts: the report box reads the variant.
    EXPECT_NE(report("报告").find("93TK(TCLR) 编程软件"), std::string::npos) << report("报告");
    AtspiAccessible* read_all = button("读取配置");
    ASSERT_NE(read_all, nullptr);
    ASSERT_NE(button("Q"), nullptr);
    ASSERT_NE(button("左 Shift"), nullptr);
    ASSERT_NO_FATAL_FAILURE(press(read_all));
    g_object_unref(read_all);
    EXPECT_TRUE(answer_message("atspi_read_all.png", "Return")) << "no OK!! after ReadAll";

    // The focus starts on Save; Tab walks the command row to the language
    // switch, Return switches: every name is English now.
    AtspiAccessible* save = button("保存配置");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(focused(save));
    g_object_unref(save);
    for (int i = 0; i < 8; ++i) xdotool({"key", "--window", main_window, "Tab"});
    AtspiAccessible* language = button("English");
    ASSERT_NE(language, nullptr);
    EXPECT_TRUE(wait_for([&] { return focused(language); }, 5000));
    g_object_unref(language);
    screenshot(geometry(main_window), "atspi_focus_language.png");
    xdotool({"key", "--window", main_window, "Return"});
    AtspiAccessible* write_keys = button("WriteKeys");
    ASSERT_NE(write_keys, nullptr) << "no English names after Return";
    g_object_unref(write_keys);
    EXPECT_NE(report("Report").find("Programming Software"), std::string::npos);
    ASSERT_NE(button("Right Shift"), nullptr);
    exit_program("atspi_exit.png");
}

}  // namespace
}  // namespace zd30::e2e

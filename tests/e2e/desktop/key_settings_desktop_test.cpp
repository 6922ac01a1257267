// The key settings window opened from a key of the main window's picture,
// driven with the mouse under Xvfb: a mouse, a multimedia and a power action,
// a cleared key, a key left alone with Cancel, F5 picked on the virtual
// keyboard and LCTRL + C as a combination. WriteKeys stores them, and a
// restarted simulator holds exactly those and the factory keymap elsewhere.
// Then keys typed on the X server's keyboard while the window captures: a
// recorded macro, a captured single key, a combination of keys held together
// and a typed emulation reach the keyboard too.

#include <chrono>
#include <thread>

#include "model/configuration.h"
#include "model/key_names.h"
#include "model/key_tables.h"
#include "model/keyboard_layout.h"
#include "profile/profile_file.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "tests/e2e/desktop/desktop_fixture.h"

namespace zd30::e2e {
namespace {

using namespace std::chrono_literals;

// KeyCodes of the virtual keyboard's keys the test picks.
constexpr int kCodeF5 = 6;
constexpr int kCodeC = 58;
constexpr int kCodeLeftCtrl = 67;

// A window of the program opened on top of the others, with its elements.
struct OpenWindow {
    std::string id;
    Geometry place;
    skin::ElementArray elements;
};

class KeySettingsDesktopTest : public DesktopTest {
protected:
    // Clicks key `key` on the main window's picture and waits for the key
    // settings window.
    OpenWindow open_key_settings(int key) {
        const auto known = visible_windows();
        click(main_place, centre_of(model::kKeyElementBase + key));
        OpenWindow window{wait_for_new_window(known), {}, skin::key_settings_elements(kVariant)};
        EXPECT_FALSE(window.id.empty()) << "no key settings window for key " << key;
        if (!window.id.empty()) window.place = geometry(window.id);
        return window;
    }

    // Clicks element `id` and waits past the window's wait for a double
    // click, so that the next click is a click of its own.
    void press(const OpenWindow& window, int id) {
        click(window.place, centre_of(window.elements, id));
        std::this_thread::sleep_for(500ms);
    }

    // Closes the window with element `id` (OK or Cancel) and waits until it
    // has gone.
    void close_with(const OpenWindow& window, int id) {
        click(window.place, centre_of(window.elements, id));
        EXPECT_TRUE(wait_until_gone(window.id)) << "the window stayed open";
    }

    // Opens the virtual keyboard with button `button` of the key settings
    // window, clicks the keys of `codes` in order, captures it as `shot`
    // and answers OK.
    void pick_on_virtual_keyboard(const OpenWindow& settings, int button,
                                  const std::vector<int>& codes, const std::string& shot) {
        const auto known = visible_windows();
        click(settings.place, centre_of(settings.elements, button));
        OpenWindow keyboard_window{
            wait_for_new_window(known), {}, skin::virtual_keyboard_elements()};
        ASSERT_FALSE(keyboard_window.id.empty()) << "no virtual keyboard";
        keyboard_window.place = geometry(keyboard_window.id);
        for (const int code : codes) press(keyboard_window, virtual_key_id(code));
        screenshot(keyboard_window.place, shot);
        close_with(keyboard_window, skin::kVirtualKeyboardOk);
    }

    // Adds an entry to a library with its New button; Return keeps the
    // proposed name. Recording and the virtual keyboard need an entry.
    void new_entry(const OpenWindow& w, int new_button) {
        press(w, new_button);
        xdotool({"windowfocus", "--sync", w.id});
        xdotool({"key", "--clearmodifiers", "Return"});
        std::this_thread::sleep_for(500ms);
    }

    static int virtual_key_id(int code) {
        for (const skin::SkinElement& e : skin::virtual_keyboard_elements()) {
            if (skin::kVirtualKeyboardKeys.contains(e.id) && e.value == code) return e.id;
        }
        ADD_FAILURE() << "no virtual key with KeyCode " << code;
        return -1;
    }

    // The code a code button of the key settings window stands for.
    static int code_of(int button) {
        const skin::ElementArray elements = skin::key_settings_elements(kVariant);
        return elements[static_cast<std::size_t>(skin::find_element(elements, button))].value2;
    }

    Geometry main_place;
};

TEST_F(KeySettingsDesktopTest, AssignmentsMadeInTheWindowReachTheKeyboard) {
    start_keyboard();
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    main_place = geometry(main_window);
    std::this_thread::sleep_for(1s);  // let the first paint reach the server

    constexpr int kMouseKey = 17, kMultimediaKey = 18, kF5Key = 19, kPowerKey = 20,
                  kClearedKey = 21, kCancelledKey = 22, kComboKey = 23;
    const int mouse_button = skin::kMouseButtons.at(2);
    const int multimedia_button = skin::kMultimediaButtons.at(3);
    const int power_button = skin::kPowerButtons.at(1);
    const auto tab = [](int page) { return skin::kKeySettingsTabs.at(page - 1); };

    // In Chinese: a mouse action, a multimedia action, F5 on the virtual keyboard.
    OpenWindow w = open_key_settings(kMouseKey);
    ASSERT_FALSE(w.id.empty());
    screenshot(w.place, "key_settings_zh-CN.png");
    press(w, tab(5));
    press(w, mouse_button);
    screenshot(w.place, "key_settings_mouse_zh-CN.png");
    close_with(w, skin::kKeySettingsOk);

    w = open_key_settings(kMultimediaKey);
    ASSERT_FALSE(w.id.empty());
    press(w, tab(4));
    press(w, multimedia_button);
    close_with(w, skin::kKeySettingsOk);

    w = open_key_settings(kF5Key);
    ASSERT_FALSE(w.id.empty());
    press(w, tab(1));
    pick_on_virtual_keyboard(w, skin::kSingleVirtualKeyboard, {kCodeF5},
                             "virtual_keyboard_zh-CN.png");
    std::this_thread::sleep_for(500ms);
    close_with(w, skin::kKeySettingsOk);

    // In English: a power action, a cleared key, a key left alone, LCTRL + C.
    click(main_place, centre_of(skin::kMainLanguageId));
    std::this_thread::sleep_for(1s);
    w = open_key_settings(kPowerKey);
    ASSERT_FALSE(w.id.empty());
    screenshot(w.place, "key_settings_en-US.png");
    press(w, tab(7));
    press(w, power_button);
    screenshot(w.place, "key_settings_power_en-US.png");
    close_with(w, skin::kKeySettingsOk);

    w = open_key_settings(kClearedKey);
    ASSERT_FALSE(w.id.empty());
    press(w, skin::kKeySettingsClear);
    close_with(w, skin::kKeySettingsOk);

    w = open_key_settings(kCancelledKey);
    ASSERT_FALSE(w.id.empty());
    press(w, tab(7));
    press(w, power_button);
    close_with(w, skin::kKeySettingsCancel);

    w = open_key_settings(kComboKey);
    ASSERT_FALSE(w.id.empty());
    press(w, tab(1));
    press(w, skin::kComboModeRadio);
    new_entry(w, skin::kComboNew);
    pick_on_virtual_keyboard(w, skin::kComboVirtualKeyboard, {kCodeLeftCtrl, kCodeC},
                             "virtual_keyboard_combination_en-US.png");
    std::this_thread::sleep_for(500ms);
    screenshot(w.place, "key_settings_combination_en-US.png");
    close_with(w, skin::kKeySettingsOk);

    ASSERT_NO_FATAL_FAILURE(write_keys("message_writekeys_edited_ok.png"));
    ASSERT_NO_FATAL_FAILURE(exit_program("message_save_on_exit_edited.png"));

    // The restarted keyboard holds those assignments and the factory keymap elsewhere.
    model::Configuration held;
    ASSERT_NO_FATAL_FAILURE(read_back_keyboard(held));

    model::Configuration expected;
    model::reset_to_defaults(expected, kVariant);
    const model::KeyTables tables = model::build_key_tables();
    model::ItemList combination;
    combination.append(model::code_name(tables, kCodeLeftCtrl));
    combination.append(model::code_name(tables, kCodeC));
    const struct {
        int key;
        model::KeyAssignment assignment;
    } edited[] = {
        {kMouseKey, {.kind = model::kKindMouse, .code = code_of(mouse_button), .sequence = {}}},
        {kMultimediaKey,
         {.kind = model::kKindMultimedia, .code = code_of(multimedia_button), .sequence = {}}},
        {kF5Key, {.kind = model::kKindSingle, .code = kCodeF5, .sequence = {}}},
        {kPowerKey, {.kind = model::kKindPower, .code = code_of(power_button), .sequence = {}}},
        {kClearedKey, {}},
        {kComboKey, {.kind = model::kKindCombo, .code = 0, .sequence = combination}},
    };
    for (const auto& [key, assignment] : edited) model::write_slot(expected, key, 0, assignment);

    for (int key = 1; key <= model::kKeyCount; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            const auto want = model::read_slot(expected, key, layer);
            const auto got = model::read_slot(held, key, layer);
            EXPECT_EQ(got.kind, want.kind) << "key " << key << " layer " << layer;
            if (want.kind == model::kKindNotSet) continue;
            if (model::is_sequence_kind(want.kind)) {
                EXPECT_EQ(got.sequence.texts(), want.sequence.texts())
                    << "key " << key << " layer " << layer;
            } else {
                EXPECT_EQ(got.code, want.code) << "key " << key << " layer " << layer;
            }
        }
    }
}

TEST_F(KeySettingsDesktopTest, KeysTypedWhileCapturingReachTheKeyboard) {
    start_keyboard();
    ASSERT_FALSE(start_program().empty()) << "no 93TK window appeared";
    main_place = geometry(main_window);
    std::this_thread::sleep_for(1s);  // let the first paint reach the server
    constexpr int kMacroKey = 24, kCapturedKey = 25, kComboKey = 26, kEmulationKey = 27;
    const auto type = [this](const std::vector<std::string>& keys) {
        std::vector<std::string> args{"key", "--delay", "80"};
        args.insert(args.end(), keys.begin(), keys.end());
        xdotool(args);
        std::this_thread::sleep_for(1s);
    };

    // A macro recorded from "a" and "b" typed on the keyboard.
    OpenWindow w = open_key_settings(kMacroKey);
    ASSERT_FALSE(w.id.empty());
    press(w, skin::kKeySettingsTabs.at(1));
    new_entry(w, skin::kMacroNew);
    press(w, skin::kMacroRecord);
    type({"a", "b"});
    press(w, skin::kMacroRecord);  // Stop
    screenshot(w.place, "key_settings_macro_recorded_zh-CN.png");
    close_with(w, skin::kKeySettingsOk);

    // A single key captured by pressing right Shift.
    w = open_key_settings(kCapturedKey);
    ASSERT_FALSE(w.id.empty());
    press(w, skin::kKeySettingsTabs.at(0));
    press(w, skin::kSingleCapture);
    type({"Shift_R"});
    close_with(w, skin::kKeySettingsOk);

    // A combination from keys held together, and an emulation typed.
    w = open_key_settings(kComboKey);
    ASSERT_FALSE(w.id.empty());
    press(w, skin::kKeySettingsTabs.at(0));
    press(w, skin::kComboModeRadio);
    new_entry(w, skin::kComboNew);
    press(w, skin::kComboRecord);
    type({"ctrl+shift+a"});
    press(w, skin::kComboRecord);  // Stop
    close_with(w, skin::kKeySettingsOk);

    w = open_key_settings(kEmulationKey);
    ASSERT_FALSE(w.id.empty());
    press(w, skin::kKeySettingsTabs.at(2));
    new_entry(w, skin::kEmulateNew);
    press(w, skin::kEmulateRecord);
    type({"h", "i"});
    press(w, skin::kEmulateRecord);  // Stop
    close_with(w, skin::kKeySettingsOk);

    ASSERT_NO_FATAL_FAILURE(write_keys("message_writekeys_captured_ok.png"));
    ASSERT_NO_FATAL_FAILURE(exit_program("message_save_on_exit_captured.png"));

    model::Configuration held;
    ASSERT_NO_FATAL_FAILURE(read_back_keyboard(held));

    const model::KeyAssignment macro = model::read_slot(held, kMacroKey, 0);
    ASSERT_EQ(macro.kind, model::kKindMacro);
    // The keyboard keeps a code per event: press and release of a key come
    // back as its name twice, with the recorded delays between them.
    EXPECT_EQ(macro_events(macro), (std::vector<std::wstring>{L"A", L"A", L"B", L"B"}));
    EXPECT_EQ(macro.sequence.count(), 7) << "four events and the three delays between them";

    const model::KeyAssignment captured = model::read_slot(held, kCapturedKey, 0);
    EXPECT_EQ(captured.kind, model::kKindSingle);
    EXPECT_EQ(model::code_name(model::build_key_tables(), captured.code), L"RSHIFT");

    const model::KeyAssignment combination = model::read_slot(held, kComboKey, 0);
    EXPECT_EQ(combination.kind, model::kKindCombo);
    EXPECT_EQ(combination.sequence.texts(), (std::vector<std::wstring>{L"LCTRL", L"LSHIFT", L"A"}));
    const model::KeyAssignment emulation = model::read_slot(held, kEmulationKey, 0);
    EXPECT_EQ(emulation.kind, model::kKindEmulation);
    EXPECT_EQ(emulation.sequence.texts(), (std::vector<std::wstring>{L"H", L"I"}));
}

}  // namespace
}  // namespace zd30::e2e

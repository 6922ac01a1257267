// Keys of a Wayland keyboard to the capture's key numbers (evdev + 8), and
// modifier keys made from modifier state.
#include "hwi/wayland_keymap.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string>

namespace zd30 {
namespace {

// The keymap text of a physical keyboard with `layout`, as a compositor
// sends it.
std::string physical_keymap(const char* layout) {
    // Builds the keymap from evdev rules and pc105 model names with the system's xkb data, then
    // writes it out as text.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string result(text);
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    // The NUL is appended so the text passed to set_keymap has the same ending a compositor's
    // keymap has.
    return result + '\0';  // the compositor's keymap ends with a NUL
}

// A typing tool's keymap: its own key numbers and names, one symbol each.
constexpr const char* kToolKeymap = R"keymap(xkb_keymap {
xkb_keycodes "(unnamed)" { minimum = 8; maximum = 14;
  <K1> = 9; <K2> = 10; <K3> = 11; <K4> = 12; <K5> = 13; <RTRN> = 14; };
xkb_types "(unnamed)" { include "complete" };
xkb_compatibility "(unnamed)" { include "complete" };
xkb_symbols "(unnamed)" {
  key <K1> {[ Return ]}; key <K2> {[ a ]}; key <K3> {[ Super_L ]}; key <K4> {[ A ]};
  key <K5> {[ ssharp ]}; key <RTRN> {[ x ]}; };
};)keymap";

// native_code gives the xkb number (evdev + 8) of the US key with the same meaning: a physical
// keymap maps to itself (German z stays 29, the key US calls Y), while the tool's keys are matched
// by symbol, so Return at 9 gives 36 and a or A gives 38; ssharp has no US key and keeps 13, and
// RTRN is taken by its name to 36 although it types x.
TEST(WaylandKeymap, KeysOfEveryKeymapBecomeEvdevNumbers) {
    const struct {
        const char* what;
        std::string keymap;
        uint32_t keycode;
        uint32_t native;
    } cases[] = {
        {"US Return", physical_keymap("us"), 36, 36},
        {"US left Super", physical_keymap("us"), 133, 133},
        // A German keyboard types z on the key where US has Y: the key counts.
        {"German z", physical_keymap("de"), 29, 29},
        {"tool's Return", kToolKeymap, 9, 36},
        {"tool's a", kToolKeymap, 10, 38},
        {"tool's left Super", kToolKeymap, 11, 133},
        {"tool's capital A is the A key", kToolKeymap, 12, 38},
        {"a symbol no US key types keeps its number", kToolKeymap, 13, 13},
        {"a key named like a keyboard's key is that key", kToolKeymap, 14, 36},
    };
    for (const auto& c : cases) {
        WaylandKeymap keymap;
        ASSERT_TRUE(keymap.set_keymap(c.keymap)) << c.what;
        EXPECT_EQ(keymap.native_code(c.keycode), c.native) << c.what;
    }
}

// With no keymap, or after a failed set_keymap, empty text included, codes pass through unchanged.
TEST(WaylandKeymap, WithoutAReadableKeymapKeysAreTakenAsEvdevNumbered) {
    WaylandKeymap keymap;
    EXPECT_EQ(keymap.native_code(50), 50u);
    EXPECT_FALSE(keymap.set_keymap("this is no keymap"));
    EXPECT_EQ(keymap.native_code(50), 50u);
    EXPECT_FALSE(keymap.set_keymap({}));
    EXPECT_EQ(keymap.native_code(36), 36u);
}

// modifiers_in turns xkb modifier mask bits (Shift 0, Lock 1, Control 2, Mod1 3, Mod4 6) into
// ModifierKeys bits; under the US keymap Mod1 is Alt and Mod4 is Super.
TEST(WaylandKeymap, ModifierStateNamesShiftCtrlAltAndSuper) {
    WaylandKeymap keymap;
    ASSERT_TRUE(keymap.set_keymap(physical_keymap("us")));
    constexpr uint32_t kShift = 1u << 0, kLock = 1u << 1, kControl = 1u << 2, kMod1 = 1u << 3,
                       kMod4 = 1u << 6;
    EXPECT_EQ(keymap.modifiers_in(kShift | kMod4),
              (1u << ModifierKeys::kShift) | (1u << ModifierKeys::kLogo));
    EXPECT_EQ(keymap.modifiers_in(kControl | kMod1),
              (1u << ModifierKeys::kCtrl) | (1u << ModifierKeys::kAlt));
    EXPECT_EQ(keymap.modifiers_in(kLock), 0u) << "Caps Lock is no held key";
}

constexpr unsigned kShiftState = 1u << ModifierKeys::kShift;
constexpr unsigned kCtrlState = 1u << ModifierKeys::kCtrl;
constexpr unsigned kLogoState = 1u << ModifierKeys::kLogo;
// xkb numbers of left Shift, left Ctrl, right Ctrl and left Super: evdev 42, 29, 97 and 125, each
// plus 8.
constexpr uint32_t kLeftShift = 50, kLeftCtrl = 37, kRightCtrl = 105, kLeftSuper = 133;

// state() compares a mask with the last one and returns the change of each modifier as its left
// key; false in a KeyChange is a press and true a release.
TEST(ModifierKeys, StateWithoutAKeyPressesAndReleasesTheLeftKey) {
    ModifierKeys keys;
    EXPECT_TRUE(keys.state(0).empty()) << "the starting state";
    EXPECT_EQ(keys.state(kLogoState), (std::vector<KeyChange>{{kLeftSuper, false}}));
    EXPECT_TRUE(keys.state(kLogoState).empty()) << "still held";
    EXPECT_EQ(keys.state(0), (std::vector<KeyChange>{{kLeftSuper, true}}));
    EXPECT_EQ(keys.state(kShiftState | kCtrlState),
              (std::vector<KeyChange>{{kLeftShift, false}, {kLeftCtrl, false}}));
}

// A modifier key reported by key() counts as already held, so its state adds nothing; a
// non-modifier key changes nothing, and Ctrl state then presses left Ctrl.
TEST(ModifierKeys, StateOfAHeldKeyAddsNothing) {
    ModifierKeys keys;
    keys.state(0);
    keys.key({kRightCtrl, false});
    EXPECT_TRUE(keys.state(kCtrlState).empty());
    keys.key({kRightCtrl, true});
    EXPECT_TRUE(keys.state(0).empty());
    keys.key({38, false});  // not a modifier
    EXPECT_EQ(keys.state(kCtrlState), (std::vector<KeyChange>{{kLeftCtrl, false}}));
}

// The first state seen is the starting point: modifiers already set then are neither pressed nor,
// when let go, released; restart() makes the next state a new starting point.
TEST(ModifierKeys, StateHeldBeforeTheStartIsLeftAloneUntilLetGo) {
    ModifierKeys keys;
    EXPECT_TRUE(keys.state(kLogoState).empty());
    EXPECT_TRUE(keys.state(0).empty()) << "its release was never pressed";
    EXPECT_EQ(keys.state(kLogoState), (std::vector<KeyChange>{{kLeftSuper, false}}));
    keys.restart();
    EXPECT_TRUE(keys.state(kLogoState | kShiftState).empty()) << "a new start";
}

}  // namespace
}  // namespace zd30

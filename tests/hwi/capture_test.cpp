// The hook procedure, the key table and the system-message rule: what each
// low-level event posts, and which low-level event each desktop key gives.
#include <gtest/gtest.h>

#include "hwi/CZD30HWI.h"
#include "hwi/capture_state.h"
#include "hwi/hook_keymap.h"
#include "tests/hwi/post_recorder.h"

namespace {

using zd30::test::PostedKey;
using zd30::test::PostRecorder;

// Bits that KeyBoardProc ORs into what it posts. Bit 31 of the WPARAM marks a release, bit 30
// marks the two system messages, and bit 24 of the LPARAM is set when the event carries
// LLKHF_EXTENDED.
constexpr WPARAM kUp = WPARAM{1} << 31;
constexpr WPARAM kSystem = WPARAM{1} << 30;
constexpr LPARAM kExtended = LPARAM{1} << 24;

// One hook call: the message and the event's virtual key and flags go in, and the WPARAM/LPARAM
// pair expected at the target comes out.
struct ProcCase {
    UINT message;
    uint32_t vk;
    uint32_t flags;
    PostedKey posted;
};

// Every call returns 1, so no event is passed on. The posted WPARAM is the virtual key plus the
// message bits: WM_SYSKEYUP with 0x12 gives 0x12 | kUp | kSystem. A message outside the four key
// messages adds no bit, and flag 0x10 is dropped because only LLKHF_EXTENDED reaches the LPARAM.
TEST(KeyBoardProc, PostsTheKeyWithItsMessageBitsAndSwallowsIt) {
    const ProcCase cases[] = {
        {WM_KEYDOWN, 0x41, 0, {0x41, 0}},
        {WM_KEYUP, 0x41, 0, {0x41 | kUp, 0}},
        {WM_SYSKEYDOWN, 0x12, 0, {0x12 | kSystem, 0}},
        {WM_SYSKEYUP, 0x12, 0, {0x12 | kUp | kSystem, 0}},
        {WM_KEYUP, 0x26, LLKHF_EXTENDED, {0x26 | kUp, kExtended}},
        {0x102, 0x41, 0, {0x41, 0}},  // another message: no flag bits
        {WM_KEYDOWN, 0x0D, 0x10 | LLKHF_EXTENDED, {0x0D, kExtended}},  // other flags dropped
    };
    PostRecorder recorder;
    zd30::set_hook_target(recorder.target());
    std::vector<PostedKey> expected;
    for (const ProcCase& c : cases) {
        // Scan code 0x1E and time 1234 are filled in, and neither appears in the expected pairs.
        KBDLLHOOKSTRUCT event{c.vk, 0x1E, c.flags, 1234, 0};
        EXPECT_EQ(KeyBoardProc(HC_ACTION, c.message, reinterpret_cast<LPARAM>(&event)), 1);
        expected.push_back(c.posted);
    }
    // The target is cleared before waiting so that no later call posts to this recorder. The test
    // waits up to two seconds for all seven posts and then compares them in order.
    zd30::set_hook_target(nullptr);
    ASSERT_TRUE(recorder.wait_for(expected.size(), std::chrono::seconds(2)));
    EXPECT_EQ(recorder.posts(), expected);
}

// Two ways to post nothing: no target at all, then a target with an LPARAM of 0 in place of an
// event. Both calls still return 1.
TEST(KeyBoardProc, WithoutATargetOrAnEventPostsNothingAndStillSwallows) {
    PostRecorder recorder;
    zd30::set_hook_target(nullptr);
    KBDLLHOOKSTRUCT event{0x41, 0, 0, 0, 0};
    EXPECT_EQ(KeyBoardProc(HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&event)), 1);
    zd30::set_hook_target(recorder.target());
    EXPECT_EQ(KeyBoardProc(HC_ACTION, WM_KEYDOWN, 0), 1);
    zd30::set_hook_target(nullptr);
    EXPECT_TRUE(recorder.posts().empty());
}

// The same virtual key can come from two keycodes told apart only by the flag: 36 and 104 both
// give 0x0D, and only 104 is extended. Several keycodes can share one key, as 152, 156 and 165 all
// give 0xB6. Keycodes 0, 7 and 255 give kUnknownVk without the flag.
TEST(HookKeymap, GivesVirtualKeysAndTheExtendedFlagByKeyPosition) {
    struct Case {
        uint32_t x_keycode;
        uint32_t vk;
        bool extended;
    };
    const Case cases[] = {
        {38, 'A', false},
        {24, 'Q', false},
        {10, '1', false},
        {19, '0', false},
        {9, 0x1B, false},
        {36, 0x0D, false},
        {104, 0x0D, true},  // Enter, keypad Enter
        {50, 0xA0, false},
        {62, 0xA1, false},
        {37, 0xA2, false},
        {105, 0xA3, true},
        {64, 0xA4, false},
        {108, 0xA5, true},
        {111, 0x26, true},
        {119, 0x2E, true},
        {118, 0x2D, true},
        {110, 0x24, true},
        {115, 0x23, true},
        {112, 0x21, true},
        {117, 0x22, true},
        {106, 0x6F, true},
        {133, 0x5B, true},
        {134, 0x5C, true},
        {67, 0x70, false},
        {96, 0x7B, false},
        {191, 0x7C, false},
        {87, 0x61, false},
        {65, 0x20, false},
        {23, 0x09, false},
        {22, 0x08, false},
        // Browser, mail, media-select, launch and sleep keys.
        {166, 0xA6, true},
        {167, 0xA7, true},
        {181, 0xA8, true},
        {136, 0xA9, true},
        {225, 0xAA, true},
        {164, 0xAB, true},
        {180, 0xAC, true},
        {163, 0xB4, true},
        {223, 0xB4, true},
        {179, 0xB5, true},
        {234, 0xB5, true},
        {165, 0xB6, true},
        {152, 0xB6, true},
        {156, 0xB6, true},
        {148, 0xB7, true},
        {157, 0xB7, true},
        {150, 0x5F, true},
        {0, zd30::kUnknownVk, false},
        {7, zd30::kUnknownVk, false},
        {255, zd30::kUnknownVk, false},
    };
    // The scan code must equal the X keycode, the unknown ones included.
    for (const Case& c : cases) {
        const KBDLLHOOKSTRUCT event = zd30::low_level_event(c.x_keycode);
        EXPECT_EQ(event.vkCode, c.vk) << "keycode " << c.x_keycode;
        EXPECT_EQ((event.flags & LLKHF_EXTENDED) != 0, c.extended) << "keycode " << c.x_keycode;
        EXPECT_EQ(event.scanCode, c.x_keycode);
    }
}

// The rule tracks Alt (0xA4, 0xA5) and Ctrl (0xA2). An Alt key's own press and release are system
// messages. Right Alt pressed while Ctrl is down is not, nor is 'E' after it. Releasing Ctrl while
// right Alt is down already gives WM_SYSKEYUP, and keys stay system until that Alt is released.
TEST(HookMessageRule, GivesSystemMessagesWhileAltIsHeldWithoutCtrl) {
    struct Step {
        uint32_t vk;
        bool release;
        UINT message;
    };
    const Step steps[] = {
        {'A', false, WM_KEYDOWN},     {'A', true, WM_KEYUP},
        {0xA4, false, WM_SYSKEYDOWN},  // Alt itself
        {0x09, false, WM_SYSKEYDOWN}, {0x09, true, WM_SYSKEYUP},
        {0xA4, true, WM_SYSKEYUP},                                // Alt's own release
        {'A', false, WM_KEYDOWN},                                 // Alt up again
        {0xA2, false, WM_KEYDOWN},    {0xA5, false, WM_KEYDOWN},  // Ctrl+right Alt
        {'E', false, WM_KEYDOWN},     {0xA2, true, WM_SYSKEYUP},  // Ctrl's release leaves Alt alone
        {'E', true, WM_SYSKEYUP},                                 // right Alt still held, Ctrl gone
        {0xA5, true, WM_SYSKEYUP},    {'E', false, WM_KEYDOWN},
    };
    // One rule object serves every step, because its answer depends on what earlier steps pressed;
    // reordering the steps changes the expected messages.
    zd30::HookMessageRule rule;
    int index = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(rule.message_for(s.vk, s.release), s.message) << "step " << index;
        ++index;
    }
}

}  // namespace

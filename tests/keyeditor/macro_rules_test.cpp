// The Macro page's rules on the working macro: the delay modes, the delay
// edit and the right-click menu with its limits.
#include "keyeditor/macro_rules.h"

#include <gtest/gtest.h>

#include "key_editor_fixture.h"
#include "model/key_names.h"

namespace zd30::keyeditor::testing {
namespace {

using Texts = std::vector<std::wstring>;

// Every macro starts with a view size of 9, and its cycles and play mode are set to 7 and 2 so
// that the delay-mode tests can check these fields survive a mode switch unchanged.
model::ItemList macro_of(const Texts& texts, bool auto_interval = false) {
    model::ItemList macro;
    macro.size_of_view = 9;
    for (const auto& t : texts) macro.append(t);
    macro.is_auto_interval = auto_interval;
    macro.cycles = 7;
    macro.play_mode = 2;
    return macro;
}

// Each mode switch returns true only when it changed the list, so a repeated call returns false.
// Auto delay strips every delay row. Record delay puts one fixed delay between each pair of events
// but none after the last one, so two events give three rows.
TEST(MacroDelayModes, AutoDelayKeepsTheEventsAndRecordDelayPutsTheFixedDelayBetween) {
    model::ItemList macro = macro_of({L"A Down", L"<10 ms>", L"A UP", L"<50 ms>"});
    EXPECT_TRUE(use_auto_delay(macro));
    EXPECT_EQ(macro.texts(), (Texts{L"A Down", L"A UP"}));
    EXPECT_TRUE(macro.is_auto_interval);
    EXPECT_EQ(macro.cycles, 7);
    EXPECT_EQ(macro.play_mode, 2);
    EXPECT_FALSE(use_auto_delay(macro)) << "a second Auto delay changes nothing";
    EXPECT_EQ(macro.texts(), (Texts{L"A Down", L"A UP"}));

    // The fixed delay comes from macro.delay, so 30 is written back as "<30 ms>".
    macro.delay = 30;
    EXPECT_TRUE(use_recorded_delays(macro));
    EXPECT_EQ(macro.texts(), (Texts{L"A Down", L"<30 ms>", L"A UP"}));
    EXPECT_FALSE(macro.is_auto_interval);
    EXPECT_FALSE(use_recorded_delays(macro)) << "a second Record delay changes nothing";
    EXPECT_EQ(macro.count(), 3);
}

// The edit opens only on a row whose text between the angle brackets is a number, and it is seeded
// with that number. Typed text is clamped to 0..65535. Leading spaces and a plus sign are
// accepted, trailing letters are ignored, and non-numbers, empty text and negatives become 0. A
// value too large for any integer still becomes 65535.
TEST(MacroDelayEdit, OpensOnDelayRowsAndClampsWhatIsTyped) {
    EXPECT_EQ(delay_edit_text(L"<50 ms>"), L"50");
    EXPECT_EQ(delay_edit_text(L"<65535 ms>"), L"65535");
    EXPECT_FALSE(delay_edit_text(L"A Down"));
    EXPECT_FALSE(delay_edit_text(L"<a> ms>"));
    EXPECT_FALSE(delay_edit_text(L"<>"));
    const struct {
        const wchar_t* typed;
        int delay;
    } cases[] = {{L"70000", 65535},
                 {L"abc", 0},
                 {L"", 0},
                 {L"  42ms", 42},
                 {L"+7", 7},
                 {L"-5", 0},
                 {L"99999999999999", 65535},
                 {L"65535", 65535}};
    // The typed text is streamed into the failure message so that a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(edited_delay(c.typed), c.delay) << c.typed;
}

// A click becomes two copies of the left-button name, while a press or a wheel step is one entry.
// With recorded delays, each new event is joined by a "<0 ms>" row so rows keep alternating.
TEST(MacroMenu, InsertsMouseActionsSoThatEventsAndDelaysAlternate) {
    const std::wstring left = model::code_name(tables(), 130);
    const std::wstring wheel = model::code_name(tables(), 133);
    ASSERT_EQ(left, L"Mouse Key Left");
    struct Case {
        Texts before;
        bool auto_interval;
        int command;
        int row;
        Texts after;
    };
    // On a delay row (row 1) the inserted block starts with a delay and the existing 10 ms delay
    // ends up after it. On an event row (row 2) the block ends with a delay instead. With auto
    // interval, no delay rows are added. An unknown command leaves the macro as it was.
    const Case cases[] = {
        {{L"A Down", L"<10 ms>", L"A UP"},
         false,
         kMenuLeftClick,
         1,
         {L"A Down", L"<0 ms>", left, L"<0 ms>", left, L"<10 ms>", L"A UP"}},
        {{L"A Down", L"<10 ms>", L"A UP"},
         false,
         kMenuLeftClick,
         2,
         {L"A Down", L"<10 ms>", left, L"<0 ms>", left, L"<0 ms>", L"A UP"}},
        {{L"A Down", L"<10 ms>", L"A UP"},
         false,
         kMenuWheelUp,
         1,
         {L"A Down", L"<0 ms>", wheel, L"<10 ms>", L"A UP"}},
        {{L"A Down", L"<10 ms>", L"A UP"},
         false,
         kMenuLeftPress,
         0,
         {left, L"<0 ms>", L"A Down", L"<10 ms>", L"A UP"}},
        {{L"A Down", L"A UP"}, true, kMenuLeftClick, 1, {L"A Down", left, left, L"A UP"}},
        {{L"A Down", L"A UP"}, true, 1146, 1, {L"A Down", L"A UP"}},  // no such command
    };
    // Each case starts from its own fresh macro, so the cases do not affect one another.
    for (const Case& c : cases) {
        model::ItemList macro = macro_of(c.before, c.auto_interval);
        apply_menu_command(macro, tables(), c.command, c.row);
        EXPECT_EQ(macro.texts(), c.after) << c.command << " at " << c.row;
    }
}

// Deleting an event also removes its neighbouring delay: the one after it, or the one before it
// when the event is last. With auto interval, only the selected row goes. The row is selected
// before each delete.
TEST(MacroMenu, DeleteTakesTheDelayAlongUnlessTheMacroPlaysWithTheFixedDelay) {
    model::ItemList macro = macro_of({L"A Down", L"<10 ms>", L"A UP", L"<50 ms>"});
    macro.select_index(0);
    apply_menu_command(macro, tables(), kMenuDelete, 0);
    EXPECT_EQ(macro.texts(), (Texts{L"A UP", L"<50 ms>"}));

    model::ItemList last = macro_of({L"A Down", L"<10 ms>", L"A UP"});
    last.select_index(2);
    apply_menu_command(last, tables(), kMenuDelete, 2);
    EXPECT_EQ(last.texts(), (Texts{L"A Down"})) << "the last entry takes the one before it";

    model::ItemList fixed = macro_of({L"A Down", L"A UP"}, true);
    fixed.select_index(0);
    apply_menu_command(fixed, tables(), kMenuDelete, 0);
    EXPECT_EQ(fixed.texts(), (Texts{L"A UP"}));
}

// The limit is 799 rows with recorded delays and 1600 with auto interval. A right-click inserted
// at row 0 of a full macro still takes row 0 (code 131's name), and the macro is cut back so the
// count stays at the limit.
TEST(MacroMenu, CutsTheMacroToItsLimit) {
    for (const bool auto_interval : {false, true}) {
        model::ItemList macro;
        macro.size_of_view = 9;
        macro.is_auto_interval = auto_interval;
        const int limit = auto_interval ? 1600 : 799;
        // Rows alternate event, delay, event, so the 799-row macro both starts and ends with an
        // event.
        for (int i = 0; i < limit; ++i) macro.append(i % 2 ? L"<5 ms>" : L"A Down");
        macro.select_index(0);
        apply_menu_command(macro, tables(), kMenuRightClick, 0);
        EXPECT_EQ(macro.count(), limit);
        EXPECT_EQ(macro_limit(macro), limit);
        EXPECT_EQ(macro.text(0), model::code_name(tables(), 131));
    }
}

}  // namespace
}  // namespace zd30::keyeditor::testing

// The key settings window with keyboard capture: Record on the Macro,
// Single/Combo and Emulate pages starts a capture, captured keys arrive as
// posted WM_HOOK_KEY, the next click stops it (OK and Cancel going on or not
// as each page decides), the Macro page's own commands, and a capture that
// cannot be had is reported.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "key_editor_fixture.h"
#include "keyeditor/macro_rules.h"
#include "model/key_names.h"
#include "skin/element_array.h"
#include "skin/layouts/key_settings_layout.h"

namespace zd30::keyeditor::testing {
namespace {

using Texts = std::vector<std::wstring>;
// Bit 31 of the wparam posted with WM_HOOK_KEY marks a release, as in the recording tests.
constexpr WPARAM kUp = WPARAM{1} << 31;

class KeySettingsCaptureTest : public KeyEditorTest {
protected:
    KeySettingsCaptureTest() {
        // Key 30, layer 0, with one empty entry in each library, so each recording page has an
        // entry to record into.
        reset(device_type, 30, 0);
        give_each_library_one_entry();
    }

    // Types keys into the capture: each is posted to the window as the
    // capture would, then delivered.
    void type(CZD30DialogKeyMapSettings& w, std::initializer_list<WPARAM> keys) {
        // Posted, not sent: the keys queue up as captured keys would and reach the window in order
        // only at processEvents.
        for (const WPARAM k : keys) ASSERT_TRUE(PostMessage(w.hook_window(), WM_HOOK_KEY, k, 0));
        QCoreApplication::processEvents();
    }

    bool text_visible(CZD30DialogKeyMapSettings& w, int32_t id) {
        // Paints first, since painting is what sets each element's text_visible flag.
        w.rendered_image();
        return w.elements()[static_cast<size_t>(skin::find_element(w.elements(), id))].text_visible;
    }

    const model::ItemList& macro(CZD30DialogKeyMapSettings& w) {
        return w.session().lists(SequenceList::kMacro).working;
    }
};

TEST_F(KeySettingsCaptureTest, AMacroIsRecordedFromCapturedKeysAndOkFirstOnlyStops) {
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    EXPECT_EQ(w->recording(), Recording::kMacro);
    EXPECT_EQ(services.capture_starts, 1);
    // While recording, the Record button shows its stop label in place of the record label.
    EXPECT_TRUE(text_visible(*w, skin::kMacroRecordStopLabel));
    EXPECT_FALSE(text_visible(*w, skin::kMacroRecordLabel));
    // The second A is key repeat. The macro below holds four entries: A Down, a measured delay, A
    // UP and the trailing 50 ms.
    type(*w, {'A', 'A', 'A' | kUp});

    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->recording(), Recording::kNone);
    EXPECT_EQ(services.capture_stops, 1);
    // A result of 0 means the window stays open; only the second OK commits.
    EXPECT_EQ(w->result(), 0) << "the first OK only stops";
    ASSERT_EQ(macro(*w).count(), 4);
    EXPECT_EQ(macro(*w).text(0), L"A Down");
    // This delay depends on the real time between the posted keys, so only its form is checked.
    EXPECT_TRUE(model::is_delay_entry(macro(*w).text(1)));
    EXPECT_EQ(macro(*w).text(2), L"A UP");
    EXPECT_EQ(macro(*w).text(3), L"<50 ms>");
    EXPECT_TRUE(text_visible(*w, skin::kMacroRecordLabel));

    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    // Committed as a macro on the edited slot, with all four entries.
    const model::KeyAssignment a = model::read_slot(config, 30, 0);
    EXPECT_EQ(a.kind, model::kKindMacro);
    EXPECT_EQ(a.sequence.count(), 4);
}

TEST_F(KeySettingsCaptureTest, KeysAfterTheStopOnlyMoveTheTiming) {
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    click(*w, skin::kMacroRecord);  // stops
    // After the stop the macro holds only the trailing delay; these keys add nothing to it.
    type(*w, {'B', 'B' | kUp});
    EXPECT_EQ(macro(*w).texts(), (Texts{L"<50 ms>"}));
}

TEST_F(KeySettingsCaptureTest, ACaptureThatCannotBeHadIsReportedAndRecordsNothing) {
    // The scripted services refuse the capture. The window must say so in a message and keep the
    // record label.
    services.capture_possible = false;
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    EXPECT_EQ(w->recording(), Recording::kNone);
    ASSERT_EQ(services.messages.size(), 1U);
    EXPECT_NE(services.messages[0].text.find(L"cannot be captured"), std::wstring::npos);
    EXPECT_FALSE(text_visible(*w, skin::kMacroRecordStopLabel));
}

TEST_F(KeySettingsCaptureTest, ADesktopKeepingItsShortcutsIsToldOfOnceBeforeTheFirstCapture) {
    // With the desktop keeping its shortcuts, a notice is shown. on_message records whether the
    // capture was already running when it appeared.
    services.takes_system_shortcuts = false;
    bool capturing_while_told = true;
    services.on_message = [&](const auto&) { capturing_while_told = services.capturing; };
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    EXPECT_EQ(w->recording(), Recording::kMacro) << "the capture goes on without the shortcuts";
    ASSERT_EQ(services.messages.size(), 1U);
    EXPECT_NE(services.messages[0].text.find(L"system shortcuts"), std::wstring::npos);
    // The notice comes before the capture starts, so keys typed to dismiss it do not land in the
    // macro.
    EXPECT_FALSE(capturing_while_told) << "keys typed to answer the message would be recorded";
    click(*w, skin::kMacroRecord);  // stops
    click(*w, skin::kMacroRecord);
    click(*w, skin::kKeySettingsCancel);
    w = open_window();
    click(*w, skin::kSingleCapture);
    EXPECT_EQ(w->recording(), Recording::kSingleCapture);
    EXPECT_EQ(services.messages.size(), 1U) << "told once for the whole program";
    // Three starts: two macro recordings and the single capture in the second window, and no
    // notice repeated in any of them.
    EXPECT_EQ(services.capture_starts, 3);
}

TEST_F(KeySettingsCaptureTest, ADesktopKeepingItsShortcutsAfterAllIsToldOnceWhenTheRecordingStops) {
    bool capturing_while_told = true;
    services.on_message = [&](const auto&) { capturing_while_told = services.capturing; };
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    ASSERT_EQ(w->recording(), Recording::kMacro);
    type(*w, {'A'});
    // The hook reports mid-recording that the shortcuts are kept; the notice waits until the
    // recording stops.
    ASSERT_TRUE(PostMessage(w->hook_window(), WM_HOOK_NO_SHORTCUTS, 0, 0));
    type(*w, {'A' | kUp});
    EXPECT_TRUE(services.messages.empty()) << "told in the middle of the recording";
    click(*w, skin::kMacroRecord);  // stops
    ASSERT_EQ(services.messages.size(), 1U);
    EXPECT_NE(services.messages[0].text.find(L"system shortcuts"), std::wstring::npos);
    EXPECT_FALSE(capturing_while_told);
    EXPECT_EQ(macro(*w).count(), 4) << "nothing of the recording is lost";

    // Said once per program: the next recording that hears it, and a later
    // window, tell nothing more.
    click(*w, skin::kMacroRecord);
    ASSERT_TRUE(PostMessage(w->hook_window(), WM_HOOK_NO_SHORTCUTS, 0, 0));
    click(*w, skin::kMacroRecord);
    click(*w, skin::kKeySettingsCancel);
    // Even a window opened while the desktop keeps its shortcuts tells nothing, since the notice
    // was already given in this program.
    services.takes_system_shortcuts = false;
    w = open_window();
    click(*w, skin::kSingleCapture);
    EXPECT_EQ(services.messages.size(), 1U);
}

TEST_F(KeySettingsCaptureTest, TheSingleCaptureSelectsAKeyAndOkCommitsInTheSameClick) {
    auto w = open_window();
    click(*w, skin::kSingleCapture);
    EXPECT_EQ(w->recording(), Recording::kSingleCapture);
    // RSHIFT selects itself and its release does nothing. 124 has no code and is reported in one
    // message.
    type(*w, {0xA1, 0xA1 | kUp, 124});
    ASSERT_EQ(services.messages.size(), 1U);
    EXPECT_EQ(services.messages[0].text, L"a=124, b=0, c=1023");
    // Q replaces the selection; it is the key committed below.
    type(*w, {'Q'});
    click(*w, skin::kSingleVirtualKeyboard);  // neither stops the capture nor opens
    EXPECT_EQ(w->recording(), Recording::kSingleCapture);
    EXPECT_TRUE(services.modal_windows.empty()) << "the virtual keyboard opened while capturing";
    // Unlike on the Macro and Emulate pages, OK here ends the capture and commits in one click.
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    const model::KeyAssignment a = model::read_slot(config, 30, 0);
    EXPECT_EQ(a.kind, model::kKindSingle);
    EXPECT_EQ(model::code_name(tables(), a.code), L"Q");
    // Each capture start was matched by a stop.
    EXPECT_EQ(services.capture_stops, services.capture_starts);
}

TEST_F(KeySettingsCaptureTest, ACombinationIsRecordedAndShownJoined) {
    auto w = open_window();
    click(*w, skin::kComboModeRadio);
    click(*w, skin::kComboRecord);
    EXPECT_EQ(w->recording(), Recording::kCombination);
    // The two LCTRL are a press and its repeat, kept once.
    type(*w, {0xA2, 0xA2, 0xA0});
    click(*w, skin::kComboVirtualKeyboard);  // neither stops the recording nor opens
    EXPECT_EQ(w->recording(), Recording::kCombination);
    EXPECT_TRUE(services.modal_windows.empty()) << "the virtual keyboard opened while recording";
    type(*w, {'A'});
    // Painting refreshes the combination box from the working sequence, joined with " + ".
    w->rendered_image();
    EXPECT_EQ(w->combination_box()->toPlainText(), "LCTRL + LSHIFT + A");
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).sequence.texts(), (Texts{L"LCTRL", L"LSHIFT", L"A"}));
}

TEST_F(KeySettingsCaptureTest, AnEmulationIsRecordedAndOkFirstOnlyStops) {
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(2));
    click(*w, skin::kEmulateRecord);
    // Only presses are kept: H and I.
    type(*w, {'H', 'H' | kUp, 'I', 'I' | kUp});
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->recording(), Recording::kNone);
    // The first OK only ends the recording and leaves the window open.
    EXPECT_EQ(w->result(), 0);
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).sequence.texts(), (Texts{L"H", L"I"}));
}

TEST_F(KeySettingsCaptureTest, ClosingTheWindowWhileRecordingEndsTheCapture) {
    auto w = open_window();
    click(*w, skin::kSingleCapture);
    // reject closes the window while the single capture runs, and the capture must end with it.
    w->reject();
    EXPECT_EQ(services.capture_stops, 1);
    EXPECT_FALSE(services.capturing);
}

TEST_F(KeySettingsCaptureTest, TheMacroPageEditsDelaysModesAndMouseActions) {
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(1));
    click(*w, skin::kMacroRecord);
    type(*w, {'A', 'A' | kUp});
    click(*w, skin::kMacroRecord);  // stops: A Down, <n ms>, A UP, <50 ms>

    // Select the first delay, then click it again: its edit opens.
    click(*w, skin::kMacroSequenceRows.at(1));
    click(*w, skin::kMacroSequenceRows.at(1));
    ASSERT_TRUE(w->editing_delay());
    // The entry edit caps a delay at 65535, not at the 60000 of the delay field further down.
    w->in_place_edit()->setText("70000");
    QTest::keyClick(w->in_place_edit(), Qt::Key_Return);
    EXPECT_FALSE(w->editing_delay());
    EXPECT_EQ(macro(*w).text(1), L"<65535 ms>");

    // Right-click the delay row, Left Click > Click.
    ASSERT_TRUE(w->open_macro_menu(skin::kMacroSequenceRows.at(1)));
    // Left Click > Click inserts four entries at the selected row: twice a 0 ms delay followed by
    // a left click event. The old delay moves to row 5.
    w->macro_menu_command(kMenuLeftClick);
    const std::wstring left = model::code_name(tables(), 130);
    EXPECT_EQ(macro(*w).texts(), (Texts{L"A Down", L"<0 ms>", left, L"<0 ms>", left, L"<65535 ms>",
                                        L"A UP", L"<50 ms>"}));
    // The eight entries fill rows 0 to 7, so row 8 has none and offers no menu.
    EXPECT_FALSE(w->open_macro_menu(skin::kMacroSequenceRows.at(8))) << "a row without an entry";

    // Auto delay strips every delay entry, the trailing 50 ms included.
    click(*w, skin::kMacroAutoDelay);
    EXPECT_EQ(macro(*w).texts(), (Texts{L"A Down", left, left, L"A UP"}));
    click(*w, skin::kMacroAutoDelay);
    EXPECT_EQ(macro(*w).count(), 4) << "Auto delay in force: unchanged";
    // The delay field clamps to 60000 as soon as the text is set.
    w->delay_edit()->setText("70000");
    EXPECT_EQ(w->delay_edit()->text(), "60000");
    w->delay_edit()->setText("30");
    // Record delay puts the field's 30 ms between each pair of events, with no trailing delay:
    // seven entries from four events.
    click(*w, skin::kMacroRecordDelay);
    EXPECT_EQ(macro(*w).texts(),
              (Texts{L"A Down", L"<30 ms>", left, L"<30 ms>", left, L"<30 ms>", L"A UP"}));

    // Hold is play_mode 1 and disables the cycle count.
    click(*w, skin::kMacroPlayModeHold);
    EXPECT_EQ(macro(*w).play_mode, 1);
    EXPECT_FALSE(w->numeric_edit()->isEnabled());
    click(*w, skin::kMacroPlayModeTimes);
    EXPECT_TRUE(w->numeric_edit()->isEnabled());
    // 300 cycles clamp to 255, and the value goes straight into the selected library entry, not
    // only into the working sequence.
    w->numeric_edit()->setText("300");
    EXPECT_EQ(w->numeric_edit()->text(), "255");
    EXPECT_EQ(w->session().lists(SequenceList::kMacro).library.child(0)->cycles, 255);
}

}  // namespace
}  // namespace zd30::keyeditor::testing

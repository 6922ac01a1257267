// What the window keeps of captured keys: the single-key capture, the
// combination, macro and emulation recordings, and how each stops.
#include "keyeditor/hook_recording.h"

#include <gtest/gtest.h>

#include "key_editor_fixture.h"
#include "skin/layouts/key_settings_layout.h"

namespace zd30::keyeditor::testing {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::wstring>;

// Bit 31 of the key's wparam marks a release, recorded as "UP". A key without it is a press
// ("Down"), and a press seen again with no release between is treated as key repeat.
constexpr WPARAM kUp = WPARAM{1} << 31;
// Bit 24 of lparam is the extended-key flag of Windows keyboard messages; with it, 0x0D is named
// "(Enter)" in the macro test below.
constexpr LPARAM kExtended = LPARAM{1} << 24;

// Each test gets a session opened on key 30, layer 0, of a default variant 4 configuration, with
// at least one entry in each of the combination, macro and emulation libraries. A recording cannot
// start on an empty library (see StartsOnlyWhereThePageAllows).
class HookRecordingTest : public ::testing::Test {
protected:
    HookRecordingTest() {
        model::reset_to_defaults(config, 4);
        config.edit_target = {30, 0};
        session.open(config, config.edit_target);
        for (const SequenceList which :
             {SequenceList::kCombo, SequenceList::kMacro, SequenceList::kEmulation}) {
            if (session.lists(which).library.empty()) session.add_library_entry(which);
        }
    }

    // Advances the clock by `after` before handing the key over, so the delays the recording
    // measures are exactly the sums written in each test. The outcome is kept in `last` for the
    // checks on report and change.
    void key(WPARAM wparam, LPARAM lparam = 0, std::chrono::milliseconds after = 0ms) {
        now += after;
        last = recording.take(wparam, lparam);
    }
    const model::ItemList& working(SequenceList which) { return session.lists(which).working; }
    // Dereferences the selected library child, so there must be a selected entry; the constructor
    // makes sure one exists.
    const model::ItemList& library_entry(SequenceList which) {
        const model::ItemList& library = session.lists(which).library;
        return *library.child(library.selected_index());
    }

    model::Configuration config;
    KeySettingsSession session{tables(), 4};
    std::chrono::steady_clock::time_point now{};
    // The recording reads time only through this function, which returns `now`, so nothing here
    // depends on real time.
    HookRecording recording{session, tables(), [this] { return now; }};
    HookOutcome last;
};

TEST_F(HookRecordingTest, AMacroRecordsEventsWithTheirDelaysAndATrailingDelay) {
    key('B', 0, 0ms);  // before the recording: moves only the timing
    session.show_page(kPageMacro);
    recording.start(Recording::kMacro);
    ASSERT_EQ(recording.running(), Recording::kMacro);
    // The 5000 ms before the first key leaves no delay entry: a macro starts with its first event.
    key('A', 0, 5000ms);
    key('A', 0, 500ms);  // key repeat
    key('A', 0, 30ms);
    // The 40 ms counts from the last repeat, not from the press 570 ms earlier: repeats are
    // dropped but still move the timing.
    key('A' | kUp, 0, 40ms);
    // 70000 ms does not fit a delay entry and is stored as 65535 ms.
    key(0x0D, kExtended, 70000ms);
    key(0x0D | kUp, kExtended, 3ms);
    key(0xA1, 0, 1ms);
    key(0xA1 | kUp, 0, 1ms);
    // Stopping appends the trailing 50 ms delay and copies the working sequence into the selected
    // library entry, as the two checks below show.
    EXPECT_FALSE(recording.stop(skin::kKeySettingsOk)) << "OK only stops a macro recording";
    const Texts expected{L"A Down",       L"<40 ms>", L"A UP",       L"<65535 ms>",
                         L"(Enter) Down", L"<3 ms>",  L"(Enter) UP", L"<1 ms>",
                         L"RSHIFT Down",  L"<1 ms>",  L"RSHIFT UP",  L"<50 ms>"};
    EXPECT_EQ(working(SequenceList::kMacro).texts(), expected);
    EXPECT_EQ(library_entry(SequenceList::kMacro).texts(), expected);
}

TEST_F(HookRecordingTest, AMacroWithAutoDelayRecordsOnlyEventsAndKeepsItsFields) {
    model::ItemList& macro = session.lists(SequenceList::kMacro).working;
    macro.is_auto_interval = true;
    macro.cycles = 9;
    macro.play_mode = 1;
    macro.delay = 77;
    macro.append(L"old");
    recording.start(Recording::kMacro);
    // Starting clears the working entries, while the fields set above survive.
    EXPECT_TRUE(working(SequenceList::kMacro).empty());
    key('A', 0, 10ms);
    key('A' | kUp, 0, 10ms);
    recording.stop(skin::kMacroRecord);
    const model::ItemList& result = working(SequenceList::kMacro);
    EXPECT_EQ(result.texts(), (Texts{L"A Down", L"A UP"}));
    EXPECT_EQ(result.cycles, 9);
    EXPECT_EQ(result.play_mode, 1);
    EXPECT_EQ(result.delay, 77);
    EXPECT_TRUE(result.is_auto_interval);
}

TEST_F(HookRecordingTest, AMacroStopsGrowingAtItsLimit) {
    for (const bool auto_interval : {false, true}) {
        session.lists(SequenceList::kMacro).working.is_auto_interval = auto_interval;
        recording.start(Recording::kMacro);
        // With auto interval only events are kept, so the 2000 events stop at 1600. Otherwise
        // events and delays alternate, and 799 entries are 400 events and 399 delays.
        const int limit = auto_interval ? 1600 : 799;
        for (int i = 0; i < 1000; ++i) {
            key('A', 0, 1ms);
            key('A' | kUp, 0, 1ms);
        }
        recording.stop(skin::kMacroRecord);
        EXPECT_EQ(working(SequenceList::kMacro).count(), limit);
        // At the limit no trailing delay is appended: the last entry is still a recorded one.
        EXPECT_NE(working(SequenceList::kMacro).text(limit - 1), L"<50 ms>");
    }
}

TEST_F(HookRecordingTest, TheSingleCaptureSelectsThePressedKeyAndReportsKeysWithoutACode) {
    recording.start(Recording::kSingleCapture);
    // A key that has a code only changes the selected key; `report` stays empty.
    key(0xA1);
    EXPECT_TRUE(last.changed);
    EXPECT_FALSE(last.report);
    EXPECT_EQ(session.selected_key_name(), L"RSHIFT");
    key(0xA1 | kUp);
    key(124);  // F13 has no key code
    ASSERT_TRUE(last.report);
    // A key with no code selects nothing ("-- --") and yields a report text instead.
    EXPECT_EQ(*last.report, L"a=124, b=0, c=1023");
    EXPECT_EQ(session.selected_key_name(), L"-- --");
    EXPECT_FALSE(recording.stops_on(skin::kSingleVirtualKeyboard));
    EXPECT_TRUE(recording.stops_on(skin::kSingleCapture));
    EXPECT_TRUE(recording.stop(skin::kKeySettingsOk)) << "OK goes on after a capture";
    EXPECT_EQ(recording.running(), Recording::kNone);
}

TEST_F(HookRecordingTest, ACombinationKeepsSixKeysAndAddsAHeldKeyOnce) {
    session.set_single_mode(false);
    session.lists(SequenceList::kCombo).working.delay = 250;
    recording.start(Recording::kCombination);
    // Starting resets the combination's delay to kFreshDelay, discarding the 250 set above.
    EXPECT_EQ(working(SequenceList::kCombo).delay, model::ItemList::kFreshDelay)
        << "only an emulation keeps its delay";
    key(0xA2);
    key(0xA2);  // key repeat
    key(0xA0);
    key('A');
    key('A' | kUp);
    key('A');  // pressed again
    for (const WPARAM k : {'B', 'C', 'D'}) key(k);
    // LCTRL and its repeat are added once, and A pressed again after its release is added a second
    // time. The list stops at six, so D is dropped.
    EXPECT_EQ(working(SequenceList::kCombo).texts(),
              (Texts{L"LCTRL", L"LSHIFT", L"A", L"A", L"B", L"C"}));
    EXPECT_FALSE(recording.stops_on(skin::kComboVirtualKeyboard));
    EXPECT_TRUE(recording.stop(skin::kKeySettingsOk)) << "OK commits in the same click";
    EXPECT_EQ(library_entry(SequenceList::kCombo).count(), 6);
}

TEST_F(HookRecordingTest, AnEmulationRecordsKeyDownsAndKeepsItsDelay) {
    session.lists(SequenceList::kEmulation).working.delay = 250;
    recording.start(Recording::kEmulation);
    key('H');
    key('H');
    key('H' | kUp);
    key('I');
    key('I' | kUp);
    key('I');
    EXPECT_EQ(working(SequenceList::kEmulation).texts(), (Texts{L"H", L"I", L"I"}));
    EXPECT_EQ(working(SequenceList::kEmulation).delay, 250);
    EXPECT_FALSE(recording.stop(skin::kKeySettingsOk)) << "OK only stops an emulation recording";
    EXPECT_EQ(library_entry(SequenceList::kEmulation).texts(), (Texts{L"H", L"I", L"I"}));
}

TEST_F(HookRecordingTest, StartsOnlyWhereThePageAllows) {
    EXPECT_TRUE(recording.can_start(Recording::kSingleCapture));
    // The default configuration opens in single mode, where only the single capture may start.
    EXPECT_FALSE(recording.can_start(Recording::kCombination)) << "single mode";
    session.set_single_mode(false);
    EXPECT_FALSE(recording.can_start(Recording::kSingleCapture));
    EXPECT_TRUE(recording.can_start(Recording::kCombination));
    while (session.delete_library_entry(SequenceList::kCombo)) {}
    EXPECT_FALSE(recording.can_start(Recording::kCombination)) << "empty library";
    // A start that can_start refuses does nothing, so running stays kNone.
    recording.start(Recording::kCombination);
    EXPECT_EQ(recording.running(), Recording::kNone);
}

TEST_F(HookRecordingTest, AnAbandonedStartLosesNothing) {
    model::ItemList& macro = session.lists(SequenceList::kMacro).working;
    macro.append(L"A Down");
    // write_back puts "A Down" into the library entry. Start then clears the working sequence, and
    // abandon must bring it back.
    session.lists(SequenceList::kMacro).write_back();
    recording.start(Recording::kMacro);
    recording.abandon();
    EXPECT_EQ(recording.running(), Recording::kNone);
    EXPECT_EQ(working(SequenceList::kMacro).texts(), (Texts{L"A Down"}));
}

}  // namespace
}  // namespace zd30::keyeditor::testing

// The rules behind the key settings window that its pages share: the
// libraries and their working sequences, and the edits' numbers.
#include "keyeditor/key_settings_session.h"

#include <gtest/gtest.h>

#include "key_editor_fixture.h"

namespace zd30::keyeditor::testing {
namespace {

// A bare session on a default variant 4 configuration with edit target key 30, layer 0; each test
// opens it itself.
class KeySettingsSessionTest : public ::testing::Test {
protected:
    KeySettingsSessionTest() {
        model::reset_to_defaults(config, 4);
        config.edit_target = {30, 0};
    }
    model::Configuration config;
    KeySettingsSession session{tables(), 4};
};

TEST_F(KeySettingsSessionTest, ASequenceNoLibraryHoldsIsAddedAsDefault) {
    model::ItemList sequence;
    sequence.append(L"LCTRL");
    sequence.append(L"V");
    // A combination slot whose sequence matches no library entry.
    model::write_slot(config, 30, 0, {model::kKindCombo, 0, sequence});
    session.open(config, config.edit_target);
    EXPECT_EQ(session.page(), kPageSingleCombo);
    EXPECT_FALSE(session.single_mode());
    // Opening adds the slot's sequence to the combination library as an entry named "default".
    EXPECT_EQ(session.lists(SequenceList::kCombo).library.texts(),
              std::vector<std::wstring>{L"default"});
    EXPECT_EQ(session.combination_text(), L"LCTRL + V");
    session.commit(config);
    // A second session on the committed configuration finds the sequence in the library instead of
    // adding it again.
    KeySettingsSession again(tables(), 4);
    again.open(config, config.edit_target);
    EXPECT_EQ(again.lists(SequenceList::kCombo).library.count(), 1);
}

TEST_F(KeySettingsSessionTest, SelectingAnotherEntryWritesTheWorkingSequenceBack) {
    session.open(config, config.edit_target);
    session.add_library_entry(SequenceList::kCombo);
    const int codes[] = {67, 58, 1, 2, 3, 4, 5};  // the seventh is dropped
    // Only six codes are kept. 67 and 58 are named LCTRL and C, as the check on text(1) below
    // relies on.
    session.set_combination_codes(codes);
    EXPECT_EQ(session.lists(SequenceList::kCombo).working.count(), 6);
    session.add_library_entry(SequenceList::kCombo);  // New keeps the pick too
    // The new entry is selected and its working sequence starts empty, while the first entry keeps
    // the six codes written back.
    EXPECT_EQ(session.lists(SequenceList::kCombo).working.count(), 0);
    EXPECT_EQ(session.click_library_row(SequenceList::kCombo, 0), RowClick::kSelected);
    EXPECT_EQ(session.lists(SequenceList::kCombo).working.text(1), L"C");
    // Clicking the row already selected asks for a rename; a row past the last entry does nothing.
    EXPECT_EQ(session.click_library_row(SequenceList::kCombo, 0), RowClick::kRename);
    EXPECT_EQ(session.click_library_row(SequenceList::kCombo, 4), RowClick::kNothing);
}

TEST_F(KeySettingsSessionTest, NewNamesSkipTakenOnesAndReuseFreedOnes) {
    session.open(config, config.edit_target);
    const auto which = SequenceList::kMacro;
    EXPECT_EQ(session.new_entry_name(which, "en-US"), L"New Macro 1");
    session.add_library_entry(which);
    // Proposals skip names already in the library, so after renaming the one entry to "New Macro
    // 1" the proposal moves to 2.
    session.rename_library_row(which, 0, L"New Macro 1");
    EXPECT_EQ(session.new_entry_name(which, "en-US"), L"New Macro 2");
    EXPECT_EQ(session.new_entry_name(which, "zh-CN"), L"宏定义1");
    session.rename_library_row(which, 0, L"New Macro 2");
    // Renaming that entry away frees 1, which is proposed again: the lowest free number wins.
    EXPECT_EQ(session.new_entry_name(which, "en-US"), L"New Macro 1");
}

TEST_F(KeySettingsSessionTest, EditNumbersAreClampedToTheirRanges) {
    session.open(config, config.edit_target);
    struct Case {
        const wchar_t* typed;
        int cycles;
        int macro_delay;
        int emulation_delay;
    };
    // typed_number's result is clamped per field: cycles to 1..255, macro delay to 0..60000 and
    // emulation delay to 0..6000. Empty text counts as 0, and a number too big for any field ends
    // at that field's maximum.
    const Case cases[] = {
        {L"", 1, 0, 0},
        {L"0", 1, 0, 0},
        {L"300", 255, 300, 300},
        {L"7000", 255, 7000, 6000},
        {L"70000", 255, 60000, 6000},
        {L"99999999999999999999", 255, 60000, 6000},
    };
    for (const Case& c : cases) {
        const long long n = typed_number(c.typed);
        EXPECT_EQ(session.set_macro_cycles(n), c.cycles) << c.typed;
        EXPECT_EQ(session.set_macro_delay(n), c.macro_delay) << c.typed;
        EXPECT_EQ(session.set_emulation_delay(n), c.emulation_delay) << c.typed;
    }
}

}  // namespace
}  // namespace zd30::keyeditor::testing

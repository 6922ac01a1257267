/*
 * Checks the naming functions built on one build_key_tables result. key_name and code_name give
 * display text, or "-- --" for unnamed values, and event_name adds " Down" or " UP" according to
 * the 512 bit. entry_value reads a sequence text back to a delay or a KeyCode. assignment_label
 * renders the assignment stored in a configuration slot, and kind_name picks a kind label by
 * language tag.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/key_names.h"

namespace zd30::model {
namespace {

// A function-local static builds the tables once, on first use, and every test here shares them.
const KeyTables& tables() {
    static const KeyTables built = build_key_tables();
    return built;
}

TEST(KeyNames, NamesOfExtendedValues) {
    EXPECT_EQ(key_name(tables(), 0x41), L"A");
    EXPECT_EQ(key_name(tables(), 0x41 + 512), L"A");  // only the low 9 bits name a key
    // 0x3E7 equals 0x1E7 plus 512, so after masking it is the same unnamed key as the last event
    // case below.
    EXPECT_EQ(key_name(tables(), 0x3E7), L"-- --");
    EXPECT_EQ(key_name(tables(), 0), L"-- --");
    EXPECT_EQ(key_name(tables(), -1), L"-- --");
}

TEST(KeyNames, NamesOfCodes) {
    // Code 77 is in the numbering yet has no name, while 75 has one; 0, -2 and 4000 lie outside
    // the numbering.
    EXPECT_EQ(code_name(tables(), 77), L"-- --");
    EXPECT_EQ(code_name(tables(), 75), L"Wake Up");
    EXPECT_EQ(code_name(tables(), 0), L"-- --");
    EXPECT_EQ(code_name(tables(), -2), L"-- --");
    EXPECT_EQ(code_name(tables(), 4000), L"-- --");
    EXPECT_EQ(code_name(tables(), 130), L"Mouse Key Left");
    EXPECT_EQ(code_name(tables(), 107), L"(Enter)");
}

TEST(KeyNames, EventNamesCarryTheirDirection) {
    const struct {
        int event;    // ExtendedVk, plus 512 when released
        bool suffix;  // with " Down" / " UP"
        const wchar_t* name;
    } cases[] = {
        {.event = 0x41 + 512, .suffix = true, .name = L"A UP"},
        {.event = 0x41, .suffix = true, .name = L"A Down"},
        {.event = 0x41, .suffix = false, .name = L"A"},
        {.event = 0x41 + 512, .suffix = false, .name = L"A"},
        {.event = 0x10D, .suffix = true, .name = L"(Enter) Down"},
        {.event = 0x3E7, .suffix = true, .name = L"-- --"},
        {.event = 0x1E7 + 512, .suffix = true, .name = L"-- --"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_name(tables(), c.event, c.suffix), c.name) << c.event;
}

TEST(EntryValue, DelaysKeysAndUnknownTexts) {
    // Delays parse only in the full "<N ms>" form, and non-numeric text gives 0. Key texts are
    // matched exactly, case and spacing included, bare or with " Down" or " UP". A name whose key
    // has no KeyCode, such as "Left CTRL", reads as 0. "Power" gives 77 even though code_name(77)
    // shows "-- --". Of the case-only pair, only "Next track" reads as 108.
    const std::pair<std::wstring, int> cases[] = {
        {delay_entry(120), 120},
        {L"<50 ms>", 50},
        {L"<0 ms>", 0},
        {L"<65535 ms>", 65535},
        {L"<abc ms>", 0},
        {L"ms>", 0},
        {L"(Enter)", 107},
        {L"Left CTRL Down", 0},
        {L"LCTRL Down", 67},
        {L"LCTRL UP", 67},
        {L"LCTRL", 67},
        {L"A", 43},
        {L"Sleep", 0},
        {L"Reserved", 0},
        {L"Mouse Key Left", 130},
        {L"Wake Up", 75},
        {L"Power", 77},
        {L"lctrl", 0},
        {L"LCTRL Up", 0},
        {L"LCTRL  Down", 0},
        {L"", 0},
        {L"Left Double Click", 199},
        {L"<>| Down", 204},
        {L"Next Track", 0},
        {L"Next track", 108},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(entry_value(tables(), text), value) << std::string(text.begin(), text.end());
    }
}

// Every named code survives the round trip through its display text, except
// where an earlier name map entry carries the same text ("Sleep", "Reserved").
TEST(EntryValue, CodeNamesReadBackToTheirCode) {
    // Codes without a name are skipped; the " UP" form must read back to the same value as the
    // bare name.
    for (int code = 1; code <= 204; ++code) {
        const std::wstring name = code_name(tables(), code);
        if (name == L"-- --") continue;
        const bool shadowed = name == L"Sleep" || name == L"Reserved";
        const int expected = shadowed ? 0 : code;
        EXPECT_EQ(entry_value(tables(), name), expected) << "code " << code;
        EXPECT_EQ(entry_value(tables(), name + L" UP"), expected) << "code " << code;
    }
}

// Writes an assignment of the given kind and entries into slot (5, 2) of a configuration reset to
// defaults; the label tests read that slot back.
Configuration with_sequence(int kind, std::initializer_list<std::wstring> entries) {
    Configuration config;
    reset_to_defaults(config, 1);
    KeyAssignment assignment;
    assignment.kind = kind;
    for (const std::wstring& entry : entries) assignment.sequence.append(entry);
    write_slot(config, 5, 2, assignment);
    return config;
}

TEST(AssignmentLabel, SequencesJoinTheirEntries) {
    // Kind 3 joins with "," after dropping " Down" or " UP" and shows "<50 ms>" as 50. Kinds 2 and
    // 4 join with " | " and keep the texts, and an empty sequence gives an empty label.
    EXPECT_EQ(
        assignment_label(tables(), with_sequence(3, {L"A Down", delay_entry(50), L"A UP"}), 5, 2),
        L"A,50,A");
    EXPECT_EQ(assignment_label(tables(), with_sequence(2, {L"LCTRL", L"C"}), 5, 2), L"LCTRL | C");
    EXPECT_EQ(assignment_label(tables(), with_sequence(4, {L"H", L"I"}), 5, 2), L"H | I");
    EXPECT_EQ(assignment_label(tables(), with_sequence(2, {}), 5, 2), L"");
    EXPECT_EQ(assignment_label(
                  tables(), with_sequence(3, {L"Mouse Key Left", L"<x>", L"UP", L"B UP UP"}), 5, 2),
              L"Mouse Key Left,<x>,UP,B UP UP");  // only a suffix found first is dropped
}

TEST(AssignmentLabel, CodesShowTheirNameAndOtherKindsNothing) {
    Configuration config;
    reset_to_defaults(config, 1);
    // Some default slots carry named codes, such as slot (64, 0) showing "RightFN". Slot (14, 1)
    // has kind 0, and slots (69, 0) and (1, 6) also show nothing.
    EXPECT_EQ(assignment_label(tables(), config, 64, 0), L"RightFN");
    EXPECT_EQ(assignment_label(tables(), config, 18, 1), L"Mouse Up");
    EXPECT_EQ(assignment_label(tables(), config, 14, 1), L"");  // kind 0
    EXPECT_EQ(assignment_label(tables(), config, 69, 0), L"");
    EXPECT_EQ(assignment_label(tables(), config, 1, 6), L"");
    config.kinds[static_cast<std::size_t>(slot_index(1, 0))] = 12;  // unknown kind from a profile
    EXPECT_EQ(assignment_label(tables(), config, 1, 0), L"");
}

TEST(AssignmentLabel, LongMacroIsCutAfterTheEntryThatPassesTheLimit) {
    const std::wstring entry =
        L"Used for miscellaneous characters; it can vary by keyboard. Down";  // 64 chars
    const std::wstring cleaned = entry.substr(0, entry.size() - 5);           // 59
    const Configuration config = with_sequence(3, {entry, entry, entry, entry});
    // 59 + 1 + 59 = 119 fits; the third entry takes the label to 179 and is the last one shown.
    EXPECT_EQ(assignment_label(tables(), config, 5, 2),
              cleaned + L"," + cleaned + L"," + cleaned + L" ... ...");

    // 60 + 1 + 59 = 120 characters has not yet passed the limit, so "z" is still appended. The
    // resulting 122 passes it and gets " ... ..." even though no entry is left out.
    const Configuration exact =
        with_sequence(3, {std::wstring(60, L'x'), std::wstring(59, L'y'), L"z"});
    EXPECT_EQ(assignment_label(tables(), exact, 5, 2),
              std::wstring(60, L'x') + L"," + std::wstring(59, L'y') + L",z ... ...");
}

TEST(KindName, ChosenByLanguage) {
    // Kinds 0..8 are named; 9 and -1 give an empty string in either language.
    EXPECT_EQ(kind_name(tables(), 3, "en-US"), L"Macro");
    EXPECT_EQ(kind_name(tables(), 3, "zh-CN"), L"宏键");
    EXPECT_EQ(kind_name(tables(), 0, "zh-CN"), L"未设置");
    EXPECT_EQ(kind_name(tables(), 8, "en-US"), L"Power");
    EXPECT_EQ(kind_name(tables(), 9, "en-US"), L"");
    EXPECT_EQ(kind_name(tables(), -1, "zh-CN"), L"");
}

}  // namespace
}  // namespace zd30::model

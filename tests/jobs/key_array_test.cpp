// Assignment <-> key configuration array conversions.
#include "jobs/key_array.h"

#include <gtest/gtest.h>

#include "model/key_names.h"
#include "model/sequence_limits.h"

namespace zd30::jobs {
namespace {

using model::ItemList;
using model::KeyAssignment;

const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

int code_of(const wchar_t* name) { return model::entry_value(tables(), name); }

ItemList sequence(std::initializer_list<const wchar_t*> texts) {
    ItemList list;
    for (const wchar_t* t : texts) list.append(t);
    return list;
}

TEST(KeyArrayTest, NamesUsedHereHaveCodes) {
    EXPECT_NE(code_of(L"A"), 0);
    EXPECT_NE(code_of(L"B"), 0);
    EXPECT_NE(code_of(L"A"), code_of(L"B"));
}

TEST(KeyArrayTest, AssignmentsBecomeArrays) {
    const int a = code_of(L"A");
    const int b = code_of(L"B");
    ItemList emulation = sequence({L"A", L"B"});
    emulation.delay = 40;
    ItemList recorded = sequence({L"A Down", L"<50 ms>", L"A UP"});
    recorded.cycles = 3;
    ItemList recorded_even = sequence({L"A Down", L"<50 ms>", L"B Down", L"<7 ms>"});
    ItemList automatic = sequence({L"A", L"B", L"A"});
    automatic.is_auto_interval = true;
    automatic.delay = 25;
    automatic.play_mode = model::kPlayModeWhileHeld;
    automatic.cycles = 9;

    struct Case {
        const char* name;
        KeyAssignment assignment;
        std::vector<int> expected;
    } cases[] = {
        {"not set", {model::kKindNotSet, 4, {}}, {}},
        {"single", {model::kKindSingle, 4, {}}, {0, 1, 4}},
        {"single code 0", {model::kKindSingle, 0, {}}, {0, 1, 0}},
        {"multimedia", {model::kKindMultimedia, 110, {}}, {0, 1, 110}},
        {"double click", {model::kKindMouse, 199, {}}, {0, 2, 0x82, 0x82}},
        {"combination", {model::kKindCombo, 0, sequence({L"A", L"B"})}, {0, 2, a, b}},
        {"emulation", {model::kKindEmulation, 0, emulation}, {1, 40, 2, a, b}},
        {"recorded macro ending on a key",
         {model::kKindMacro, 0, recorded},
         {2, 0, 3, 1, 0, 2, a, 50, a, 0}},
        {"recorded macro ending on a delay",
         {model::kKindMacro, 0, recorded_even},
         {2, 0, 1, 1, 0, 2, a, 50, b, 7}},
        {"automatic macro held", {model::kKindMacro, 0, automatic}, {2, 1, 0, 0, 25, 3, a, b, a}},
        {"unknown text", {model::kKindCombo, 0, sequence({L"no such key"})}, {0, 1, 0}},
        {"macro without entries", {model::kKindMacro, 0, {}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_array_of(tables(), c.assignment), c.expected) << c.name;
    }
}

struct ReadCase {
    const char* name;
    std::vector<int> array;
    int kind;
    int code;                         // expected code (the start code 77 when untouched)
    std::vector<std::wstring> texts;  // expected texts (the start text when untouched)
};

TEST(KeyArrayTest, ArraysBecomeAssignments) {
    const int a = code_of(L"A");
    const int b = code_of(L"B");
    const std::vector<std::wstring> untouched{L"old"};
    const ReadCase cases[] = {
        {"no codes", {0, 0}, model::kKindNotSet, 77, untouched},
        {"single code 0", {0, 1, 0}, model::kKindSingle, 0, untouched},
        {"single key", {0, 1, a}, model::kKindSingle, a, untouched},
        {"multimedia", {0, 1, 108}, model::kKindMultimedia, 108, untouched},
        {"mouse", {0, 1, 134}, model::kKindMouse, 134, untouched},
        {"function", {0, 1, 198}, model::kKindFunction, 198, untouched},
        {"mouse code in function range", {0, 1, 173}, model::kKindMouse, 173, untouched},
        {"power", {0, 1, 75}, model::kKindPower, 75, untouched},
        {"double click", {0, 2, 0x82, 0x82}, model::kKindMouse, 199, untouched},
        {"combination", {0, 2, a, b}, model::kKindCombo, 77, {L"A", L"B"}},
        {"emulation", {1, 40, 2, a, b}, model::kKindEmulation, 77, {L"A", L"B"}},
        {"empty emulation", {1, 40, 0}, model::kKindNotSet, 77, untouched},
        {"recorded macro",
         {2, 1, 3, 1, 0, 2, a, 50, b},
         model::kKindMacro,
         77,
         {L"A", L"<50 ms>", L"B"}},
        {"automatic macro", {2, 0, 5, 0, 30, 2, a, b}, model::kKindMacro, 77, {L"A", L"B"}},
        {"empty macro", {2, 0, 1, 0, 30, 0}, model::kKindNotSet, 77, untouched},
        {"unknown class", {7, 1, 4}, model::kKindNotSet, 77, untouched},
        {"count beyond the array", {0, 5, a}, model::kKindNotSet, 77, untouched},
    };
    for (const ReadCase& c : cases) {
        KeyAssignment assignment{model::kKindPower, 77, sequence({L"old"})};
        apply_key_array(tables(), c.array, assignment);
        EXPECT_EQ(assignment.kind, c.kind) << c.name;
        EXPECT_EQ(assignment.code, c.code) << c.name;
        EXPECT_EQ(assignment.sequence.texts(), c.texts) << c.name;
    }
}

TEST(KeyArrayTest, ReadSequencesGetTheirFieldsAndViews) {
    const int a = code_of(L"A");
    KeyAssignment macro;
    apply_key_array(tables(), std::vector<int>{2, 2, 4, 1, 0, 1, a}, macro);
    EXPECT_EQ(macro.sequence.size_of_view, kMacroSequenceView);
    EXPECT_EQ(macro.sequence.play_mode, 2);
    EXPECT_EQ(macro.sequence.cycles, 4);
    EXPECT_FALSE(macro.sequence.is_auto_interval);

    KeyAssignment automatic;
    apply_key_array(tables(), std::vector<int>{2, 0, 1, 0, 90, 1, a}, automatic);
    EXPECT_TRUE(automatic.sequence.is_auto_interval);
    EXPECT_EQ(automatic.sequence.delay, 90);

    KeyAssignment emulation;
    apply_key_array(tables(), std::vector<int>{1, 600, 1, a}, emulation);
    EXPECT_EQ(emulation.sequence.size_of_view, kEmulationSequenceView);
    EXPECT_EQ(emulation.sequence.delay, 600);

    KeyAssignment combo;
    apply_key_array(tables(), std::vector<int>{0, 3, a, a, a}, combo);
    EXPECT_EQ(combo.sequence.size_of_view, kComboSequenceView);
}

TEST(KeyArrayTest, RecordedMacroComesBackWithoutSuffixesOrTrailingDelay) {
    KeyAssignment sent{model::kKindMacro, 0, sequence({L"A Down", L"<50 ms>", L"A UP"})};
    std::vector<int> array = key_array_of(tables(), sent);
    // The keyboard keeps no delay for the last entry: the read array lacks it.
    array.pop_back();
    KeyAssignment back;
    apply_key_array(tables(), array, back);
    EXPECT_EQ(back.kind, model::kKindMacro);
    EXPECT_EQ(back.sequence.texts(), (std::vector<std::wstring>{L"A", L"<50 ms>", L"A"}));
}

}  // namespace
}  // namespace zd30::jobs

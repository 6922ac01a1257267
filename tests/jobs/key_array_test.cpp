// Assignment <-> key configuration array conversions.
#include "jobs/key_array.h"

#include <gtest/gtest.h>

#include "model/key_names.h"
#include "model/sequence_limits.h"

namespace zd30::jobs {
namespace {

using model::ItemList;
using model::KeyAssignment;

// Built once and shared by every test below.
const model::KeyTables& tables() {
    static const model::KeyTables t = model::build_key_tables();
    return t;
}

// Looks up a key name's code in the tables. NamesUsedHereHaveCodes checks that "A" and "B" give
// distinct nonzero codes, because the expected arrays below would be meaningless otherwise.
int code_of(const wchar_t* name) { return model::entry_value(tables(), name); }

// Appends each text in order and leaves the list's other fields (delay, cycles, play mode,
// interval flag) at their defaults.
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
    // The emulation delay of 40 becomes the second element of its array, {1, 40, 2, a, b}.
    emulation.delay = 40;
    // Recorded macros mix key texts with " Down" and " UP" suffixes and "<n ms>" delays. Their
    // cycles value of 3 appears as the third array element.
    ItemList recorded = sequence({L"A Down", L"<50 ms>", L"A UP"});
    recorded.cycles = 3;
    // This list ends on a delay and keeps the default cycles, which the expected array shows as 1.
    ItemList recorded_even = sequence({L"A Down", L"<50 ms>", L"B Down", L"<7 ms>"});
    // An automatic macro played while held. Its expected array carries 0 for cycles even though 9
    // is set. It writes the interval 25 once and then the three codes, with no per-key delays.
    ItemList automatic = sequence({L"A", L"B", L"A"});
    automatic.is_auto_interval = true;
    automatic.delay = 25;
    automatic.play_mode = model::kPlayModeWhileHeld;
    automatic.cycles = 9;

    // Expected layouts, as the cases show. Single, mouse and combination keys are 0, a count, then
    // the codes. Emulation is 1, the delay, a count, then the codes. A macro is 2, play mode,
    // cycles, then 1 for recorded or 0 for automatic, then the interval, a count and the entries.
    struct Case {
        const char* name;
        KeyAssignment assignment;
        std::vector<int> expected;
    } cases[] = {
        {.name = "not set",
         .assignment = {.kind = model::kKindNotSet, .code = 4, .sequence = {}},
         .expected = {}},
        {.name = "single",
         .assignment = {.kind = model::kKindSingle, .code = 4, .sequence = {}},
         .expected = {0, 1, 4}},
        {.name = "single code 0",
         .assignment = {.kind = model::kKindSingle, .code = 0, .sequence = {}},
         .expected = {0, 1, 0}},
        {.name = "multimedia",
         .assignment = {.kind = model::kKindMultimedia, .code = 110, .sequence = {}},
         .expected = {0, 1, 110}},
        {.name = "double click",
         .assignment = {.kind = model::kKindMouse, .code = 199, .sequence = {}},
         .expected = {0, 2, 0x82, 0x82}},
        {.name = "combination",
         .assignment = {.kind = model::kKindCombo, .code = 0, .sequence = sequence({L"A", L"B"})},
         .expected = {0, 2, a, b}},
        {.name = "emulation",
         .assignment = {.kind = model::kKindEmulation, .code = 0, .sequence = emulation},
         .expected = {1, 40, 2, a, b}},
        {.name = "recorded macro ending on a key",
         .assignment = {.kind = model::kKindMacro, .code = 0, .sequence = recorded},
         .expected = {2, 0, 3, 1, 0, 2, a, 50, a, 0}},
        {.name = "recorded macro ending on a delay",
         .assignment = {.kind = model::kKindMacro, .code = 0, .sequence = recorded_even},
         .expected = {2, 0, 1, 1, 0, 2, a, 50, b, 7}},
        {.name = "automatic macro held",
         .assignment = {.kind = model::kKindMacro, .code = 0, .sequence = automatic},
         .expected = {2, 1, 0, 0, 25, 3, a, b, a}},
        {.name = "unknown text",
         .assignment = {.kind = model::kKindCombo,
                        .code = 0,
                        .sequence = sequence({L"no such key"})},
         .expected = {0, 1, 0}},
        {.name = "macro without entries",
         .assignment = {.kind = model::kKindMacro, .code = 0, .sequence = {}},
         .expected = {}},
    };
    // A recorded macro counts keys, each followed by its delay. A Down, <50 ms>, A UP gives count
    // 2, then a, 50, a, 0, with the last key getting delay 0. Mouse code 199 is written as two
    // 0x82 codes. A combination whose only text has no code becomes {0, 1, 0}. A not-set key and
    // an empty macro both give an empty array.
    for (const Case& c : cases) {
        EXPECT_EQ(key_array_of(tables(), c.assignment), c.expected) << c.name;
    }
}

// One array read into an assignment. Reading sets only what the array carries: one-code arrays set
// kind and code, sequence arrays set kind and texts. A rejected array sets the kind to not set but
// leaves code and texts alone.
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
    // Rejected arrays in these cases are a count of 0, an emulation or macro with no entries, the
    // unknown leading class 7, and a count larger than the codes that follow ({0, 5, a} has only
    // one).
    const ReadCase cases[] = {
        {.name = "no codes",
         .array = {0, 0},
         .kind = model::kKindNotSet,
         .code = 77,
         .texts = untouched},
        {.name = "single code 0",
         .array = {0, 1, 0},
         .kind = model::kKindSingle,
         .code = 0,
         .texts = untouched},
        {.name = "single key",
         .array = {0, 1, a},
         .kind = model::kKindSingle,
         .code = a,
         .texts = untouched},
        {.name = "multimedia",
         .array = {0, 1, 108},
         .kind = model::kKindMultimedia,
         .code = 108,
         .texts = untouched},
        {.name = "mouse",
         .array = {0, 1, 134},
         .kind = model::kKindMouse,
         .code = 134,
         .texts = untouched},
        {.name = "function",
         .array = {0, 1, 198},
         .kind = model::kKindFunction,
         .code = 198,
         .texts = untouched},
        {.name = "mouse code in function range",
         .array = {0, 1, 173},
         .kind = model::kKindMouse,
         .code = 173,
         .texts = untouched},
        {.name = "power",
         .array = {0, 1, 75},
         .kind = model::kKindPower,
         .code = 75,
         .texts = untouched},
        {.name = "double click",
         .array = {0, 2, 0x82, 0x82},
         .kind = model::kKindMouse,
         .code = 199,
         .texts = untouched},
        {.name = "combination",
         .array = {0, 2, a, b},
         .kind = model::kKindCombo,
         .code = 77,
         .texts = {L"A", L"B"}},
        {.name = "emulation",
         .array = {1, 40, 2, a, b},
         .kind = model::kKindEmulation,
         .code = 77,
         .texts = {L"A", L"B"}},
        {.name = "empty emulation",
         .array = {1, 40, 0},
         .kind = model::kKindNotSet,
         .code = 77,
         .texts = untouched},
        {.name = "recorded macro",
         .array = {2, 1, 3, 1, 0, 2, a, 50, b},
         .kind = model::kKindMacro,
         .code = 77,
         .texts = {L"A", L"<50 ms>", L"B"}},
        {.name = "automatic macro",
         .array = {2, 0, 5, 0, 30, 2, a, b},
         .kind = model::kKindMacro,
         .code = 77,
         .texts = {L"A", L"B"}},
        {.name = "empty macro",
         .array = {2, 0, 1, 0, 30, 0},
         .kind = model::kKindNotSet,
         .code = 77,
         .texts = untouched},
        {.name = "unknown class",
         .array = {7, 1, 4},
         .kind = model::kKindNotSet,
         .code = 77,
         .texts = untouched},
        {.name = "count beyond the array",
         .array = {0, 5, a},
         .kind = model::kKindNotSet,
         .code = 77,
         .texts = untouched},
    };
    // Every case starts from the same power key with code 77 and text "old", so any field the read
    // leaves alone is visible in the checks.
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
    // Play mode 2 and cycles 4 come from elements 1 and 2. The 1 at element 3 marks a recorded
    // macro, so is_auto_interval stays false.
    apply_key_array(tables(), std::vector<int>{2, 2, 4, 1, 0, 1, a}, macro);
    EXPECT_EQ(macro.sequence.size_of_view, kMacroSequenceView);
    EXPECT_EQ(macro.sequence.play_mode, 2);
    EXPECT_EQ(macro.sequence.cycles, 4);
    EXPECT_FALSE(macro.sequence.is_auto_interval);

    KeyAssignment automatic;
    // The 0 at element 3 makes this an automatic macro, and element 4, 90, becomes its delay.
    apply_key_array(tables(), std::vector<int>{2, 0, 1, 0, 90, 1, a}, automatic);
    EXPECT_TRUE(automatic.sequence.is_auto_interval);
    EXPECT_EQ(automatic.sequence.delay, 90);

    KeyAssignment emulation;
    // An emulation array's second element, 600, is its delay. Each sequence kind also gets its own
    // size_of_view.
    apply_key_array(tables(), std::vector<int>{1, 600, 1, a}, emulation);
    EXPECT_EQ(emulation.sequence.size_of_view, kEmulationSequenceView);
    EXPECT_EQ(emulation.sequence.delay, 600);

    KeyAssignment combo;
    apply_key_array(tables(), std::vector<int>{0, 3, a, a, a}, combo);
    EXPECT_EQ(combo.sequence.size_of_view, kComboSequenceView);
}

TEST(KeyArrayTest, RecordedMacroComesBackWithoutSuffixesOrTrailingDelay) {
    KeyAssignment sent{model::kKindMacro, 0, sequence({L"A Down", L"<50 ms>", L"A UP"})};
    // The written array ends a, 50, a, 0, as in the recorded macro case above.
    std::vector<int> array = key_array_of(tables(), sent);
    // The keyboard keeps no delay for the last entry: the read array lacks it.
    array.pop_back();
    KeyAssignment back;
    apply_key_array(tables(), array, back);
    EXPECT_EQ(back.kind, model::kKindMacro);
    // Texts come back as plain key names: both A Down and A UP read as A, and the delay between
    // them reads as "<50 ms>".
    EXPECT_EQ(back.sequence.texts(), (std::vector<std::wstring>{L"A", L"<50 ms>", L"A"}));
}

}  // namespace
}  // namespace zd30::jobs

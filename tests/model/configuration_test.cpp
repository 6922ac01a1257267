/*
 * Tests the configuration store: reset_to_defaults, the slot accessors, the press counters, the
 * backlight table and the predefined lists. Slots are addressed by key 0..68 and layer 0..5
 * through slot_index. The tests read kinds and codes straight from the parallel arrays and compare
 * them with default_code and default_kind. write_slot and read_slot move one whole assignment in
 * or out of a slot, while commit_assignment can also spread FN codes across a group of three
 * layers. Every access outside the store must fail and change nothing.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "model/configuration.h"
#include "model/default_keymap.h"

namespace zd30::model {
namespace {

// Turns a key and layer into the index shared by the kinds, codes and sequences arrays.
size_t slot(int key, int layer) { return static_cast<std::size_t>(slot_index(key, layer)); }

// A configuration in which everything a reset touches has been changed.
Configuration dirty_configuration() {
    // Each field a reset should restore is set to a value it would not leave, so a field the reset
    // misses is caught. The colour {300, -1, 7} lies outside a byte and must still be cleared.
    // press_counters and edit_target are set so the next test can show that a reset keeps them.
    Configuration config;
    config.kinds.fill(3);
    config.codes.fill(99);
    for (ItemList& sequence : config.sequences) sequence.append(L"A Down");
    for (ItemList* library :
         {&config.predefined_combo, &config.predefined_macro, &config.predefined_emulation}) {
        library->size_of_view = 2;
        library->append(L"lib");
        library->cycles = 5;
    }
    for (BacklightColour& colour : config.backlight.entries) colour = {300, -1, 7};
    config.press_counters[3] = 42;
    config.edit_target = {12, 4};
    return config;
}

TEST(ResetToDefaults, LoadsTheVariantKeymapAndClearsEverything) {
    // Each type loads its own keymap. Every slot must then hold that type's default code, the kind
    // default_kind derives from that code, and an empty sequence whose cycles are back to 1.
    for (DeviceType type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        Configuration config = dirty_configuration();
        reset_to_defaults(config, type);
        for (int key = 0; key <= 68; ++key) {
            for (int layer = 0; layer < 6; ++layer) {
                const int code = default_code(type, key, layer);
                EXPECT_EQ(config.codes[slot(key, layer)], code);
                EXPECT_EQ(config.kinds[slot(key, layer)], default_kind(code));
                EXPECT_TRUE(config.sequences[slot(key, layer)].empty());
                EXPECT_EQ(config.sequences[slot(key, layer)].cycles, 1);
            }
        }
        // The view size each library has after a reset: 6 for combinations and 9 for macros and
        // emulations.
        const std::pair<const ItemList*, int> libraries[] = {{&config.predefined_combo, 6},
                                                             {&config.predefined_macro, 9},
                                                             {&config.predefined_emulation, 9}};
        for (const auto& [library, view] : libraries) {
            EXPECT_TRUE(library->empty());
            EXPECT_EQ(library->size_of_view, view);
            EXPECT_EQ(library->cycles, 1);
            EXPECT_EQ(library->view_start_at, 0);
        }
        EXPECT_EQ(config.backlight, BacklightTable{});
    }
}

TEST(ResetToDefaults, LeavesPressCountersAndEditTargetAlone) {
    for (DeviceType type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        Configuration config = dirty_configuration();
        reset_to_defaults(config, type);
        EXPECT_EQ(config.press_counters[3], 42);
        EXPECT_EQ(config.edit_target.key, 12);
        EXPECT_EQ(config.edit_target.layer, 4);
    }
}

// Traced on the type 1 keymap, code 158 lies in the function run, yet default_kind makes it 6, as
// key 17 layer 1 shows. Code 0 gives kind 0, codes 14 and 84 give kind 1, and key 64 holds 156 in
// layers 0, 2 and 4.
TEST(ResetToDefaults, KindsFollowTheKeyTable) {
    Configuration config;
    reset_to_defaults(config, 1);
    const struct {
        int key, layer;
        int kind, code;  // what the reset leaves in the slot
    } cases[] = {
        {.key = 64, .layer = 0, .kind = 7, .code = 156},
        {.key = 64, .layer = 2, .kind = 7, .code = 156},
        {.key = 64, .layer = 4, .kind = 7, .code = 156},
        {.key = 15, .layer = 0, .kind = 1, .code = 14},
        {.key = 15, .layer = 1, .kind = 7, .code = 159},
        {.key = 18, .layer = 1, .kind = 6, .code = 128},
        {.key = 32, .layer = 2, .kind = 6, .code = 126},
        {.key = 17, .layer = 1, .kind = 6, .code = 158},
        {.key = 19, .layer = 5, .kind = 6, .code = 157},
        {.key = 14, .layer = 1, .kind = 0, .code = 0},
        {.key = 62, .layer = 2, .kind = 0, .code = 0},
        {.key = 30, .layer = 0, .kind = 1, .code = 84},
        {.key = 30, .layer = 1, .kind = 1, .code = 81},
        {.key = 0, .layer = 0, .kind = 0, .code = 0},
        {.key = 53, .layer = 1, .kind = 1, .code = 78},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config.kinds[slot(c.key, c.layer)], c.kind) << c.key << "/" << c.layer;
        EXPECT_EQ(config.codes[slot(c.key, c.layer)], c.code) << c.key << "/" << c.layer;
    }
}

// Variant 3 has neither lighting nor wireless functions: their keys have no
// FN assignment there.
TEST(ResetToDefaults, VariantWithoutLightingOrWirelessLeavesThoseFnLayersUnset) {
    Configuration config;
    reset_to_defaults(config, 3);
    // These are the lighting keys 16, 37..41, 66 and 68 and the wireless keys 22..26. Their layer
    // 0 keeps a kind 1 code, while FN layers 1, 2, 4 and 5 get code 0 and so kind 0.
    for (int key : {16, 22, 23, 24, 25, 26, 37, 38, 39, 40, 41, 66, 68}) {
        for (int layer : {1, 2, 4, 5})
            EXPECT_EQ(config.kinds[slot(key, layer)], 0) << key << "/" << layer;
        EXPECT_EQ(config.kinds[slot(key, 0)], 1);
    }
}

TEST(Slots, WriteStoresACopyAndReadGivesItBack) {
    Configuration config;
    reset_to_defaults(config, 1);
    KeyAssignment macro;
    macro.kind = 3;
    macro.sequence.append(L"A Down");
    macro.sequence.cycles = 4;
    ASSERT_TRUE(write_slot(config, 10, 5, macro));
    macro.sequence.append(L"changed later");  // the store holds its own copy
    // The read gives back the kind, the cycles and the single entry written, and code 0 because
    // the macro never set one.
    KeyAssignment stored = read_slot(config, 10, 5);
    EXPECT_EQ(stored.kind, 3);
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(stored.sequence.count(), 1);
    EXPECT_EQ(stored.sequence.cycles, 4);
}

// Kinds without a sequence keep the slot's old one, ignored until the kind changes.
TEST(Slots, KindsWithoutASequenceKeepTheSlotsSequence) {
    Configuration config;
    reset_to_defaults(config, 1);
    KeyAssignment macro;
    macro.kind = 3;
    macro.sequence.append(L"A Down");
    ASSERT_TRUE(write_slot(config, 10, 5, macro));
    // A not-set kind written with an empty sequence leaves the slot's one-entry sequence in place.
    // A multimedia code 112 written afterwards keeps it too.
    ASSERT_TRUE(write_slot(config, 10, 5, KeyAssignment{kKindNotSet, 0, {}}));
    const KeyAssignment stored = read_slot(config, 10, 5);
    EXPECT_EQ(stored.kind, 0);
    EXPECT_EQ(stored.sequence.count(), 1);
    ASSERT_TRUE(write_slot(config, 10, 5, KeyAssignment{kKindMultimedia, 112, {}}));
    EXPECT_EQ(read_slot(config, 10, 5).sequence.count(), 1);
}

TEST(Slots, CommittingNotSetKeepsTheSlotsCodeAndSequence) {
    Configuration config;
    reset_to_defaults(config, 1);
    KeyAssignment macro;
    macro.kind = 3;
    macro.sequence.append(L"A Down");
    ASSERT_TRUE(commit_assignment(config, 10, 5, macro));
    // The code is set directly, so the following not-set commit can show that the slot keeps code
    // 42 as well as the macro's entry.
    config.codes[slot(10, 5)] = 42;
    ASSERT_TRUE(commit_assignment(config, 10, 5, KeyAssignment{kKindNotSet, 0, {}}));
    const KeyAssignment stored = read_slot(config, 10, 5);
    EXPECT_EQ(stored.kind, kKindNotSet);
    EXPECT_EQ(stored.code, 42);
    EXPECT_EQ(stored.sequence.count(), 1);
    // Key 69 is one past the last key, 68, so the commit is refused.
    EXPECT_FALSE(commit_assignment(config, 69, 0, KeyAssignment{kKindNotSet, 0, {}}));
}

TEST(Slots, OutsideTheStoreNothingIsWrittenOrRead) {
    Configuration config;
    reset_to_defaults(config, 1);
    // A snapshot that proves the refused writes and commits change no kind or code.
    const Configuration before = config;
    KeyAssignment macro;
    macro.kind = 3;
    macro.sequence.append(L"A Down");
    // Key 69, layer 6 and key -1 each lie one step outside the 69 keys and 6 layers. A read out
    // there gives kind 0 and an empty sequence.
    EXPECT_FALSE(write_slot(config, 69, 0, macro));
    EXPECT_FALSE(write_slot(config, 1, 6, macro));
    EXPECT_FALSE(write_slot(config, -1, 0, macro));
    EXPECT_EQ(read_slot(config, 69, 0).kind, 0);
    EXPECT_TRUE(read_slot(config, 1, -1).sequence.empty());
    EXPECT_FALSE(commit_assignment(config, 0, 6, KeyAssignment{kKindFunction, 156, {}}));
    EXPECT_EQ(config.kinds, before.kinds);
    EXPECT_EQ(config.codes, before.codes);
}

TEST(Slots, FnCodesSpreadOverTheirGroupOnly) {
    const struct {
        int layer, code;  // committed as kind 7 on key 20
        int group_first;  // first layer of the group that gets it
    } cases[] = {
        {.layer = 4, .code = 166, .group_first = 3},
        {.layer = 0, .code = 156, .group_first = 0},
        {.layer = 2, .code = 166, .group_first = 0},
        {.layer = 5, .code = 156, .group_first = 3},
    };
    // Layers form two groups, 0..2 and 3..5. Committing 156 or 166 as kind 7 writes that code into
    // all three layers of the committed layer's group. For example, 166 at layer 4 fills layers 3,
    // 4 and 5 and leaves layers 0..2 as the reset left them.
    for (const auto& c : cases) {
        Configuration config;
        reset_to_defaults(config, 1);
        const Configuration before = config;
        ASSERT_TRUE(
            commit_assignment(config, 20, c.layer, KeyAssignment{kKindFunction, c.code, {}}));
        for (int layer = 0; layer < 6; ++layer) {
            const bool in_group = layer >= c.group_first && layer < c.group_first + 3;
            EXPECT_EQ(config.kinds[slot(20, layer)], in_group ? 7 : before.kinds[slot(20, layer)]);
            EXPECT_EQ(config.codes[slot(20, layer)],
                      in_group ? c.code : before.codes[slot(20, layer)]);
        }
        // Key 21 at the same layer is unchanged, so the spread reaches only the committed key.
        EXPECT_EQ(config.codes[slot(21, c.layer)], before.codes[slot(21, c.layer)]);
    }
}

TEST(Slots, OtherCodesAndKindsStayInTheirOwnLayer) {
    Configuration config;
    reset_to_defaults(config, 1);
    // Code 159 as kind 7 and code 156 as a single key each stay in their own layer. Layers 0 and 3
    // keep key 20's reset code 32, and layers 2 and 5 keep 0.
    ASSERT_TRUE(commit_assignment(config, 20, 1, KeyAssignment{kKindFunction, 159, {}}));
    ASSERT_TRUE(commit_assignment(config, 20, 4, KeyAssignment{kKindSingle, 156, {}}));
    EXPECT_EQ(config.codes[slot(20, 0)], 32);
    EXPECT_EQ(config.codes[slot(20, 2)], 0);
    EXPECT_EQ(config.codes[slot(20, 3)], 32);
    EXPECT_EQ(config.codes[slot(20, 5)], 0);
}

TEST(PressCounters, StartUnreadAndNegative) {
    const Configuration config;
    // Every counter for keys 0..68 starts negative. Index 0 holds the bit pattern below read as an
    // int, and indices 69 and 70 hold -1, so the array has at least 71 entries.
    for (int key = 0; key <= 68; ++key)
        EXPECT_LT(config.press_counters[static_cast<std::size_t>(key)], 0);
    EXPECT_EQ(config.press_counters[0], static_cast<int>(0xC8C8C8C8u));
    EXPECT_EQ(config.press_counters[69], -1);
    EXPECT_EQ(config.press_counters[70], -1);
    // unread_press_counters gives the same array that a fresh Configuration starts with.
    EXPECT_EQ(unread_press_counters(), config.press_counters);
}

TEST(Backlight, EntriesKeepTheirValuesInsideTheTableOnly) {
    BacklightTable table;
    // Entries 0..68 can be written, and values are stored as given, not clamped, so 300 and -5
    // come back unchanged.
    ASSERT_TRUE(table.write_entry(0, {1, 2, 3}));
    ASSERT_TRUE(table.write_entry(68, {300, -5, 255}));
    EXPECT_FALSE(table.write_entry(69, {9, 9, 9}));
    EXPECT_FALSE(table.write_entry(-1, {9, 9, 9}));
    BacklightColour colour{7, 7, 7};
    // A failed read returns false and leaves the output colour as it was.
    EXPECT_FALSE(table.read_entry(69, colour));
    EXPECT_EQ(colour, (BacklightColour{7, 7, 7}));
    ASSERT_TRUE(table.read_entry(68, colour));
    EXPECT_EQ(colour, (BacklightColour{300, -5, 255}));
}

TEST(Backlight, ChannelByteIsTheLowEightBits) {
    // channel_byte keeps the low eight bits: 300 is 256 + 44, and -5 in two's complement ends in
    // 251, which is 256 - 5.
    EXPECT_EQ(channel_byte(300), 44);
    EXPECT_EQ(channel_byte(-5), 251);
}

TEST(Backlight, ZeroClearsEveryEntry) {
    BacklightTable table;
    for (BacklightColour& colour : table.entries) colour = {300, -5, 255};
    // After zero, the table equals a default-constructed one, whatever its entries held before.
    table.zero();
    EXPECT_EQ(table, BacklightTable{});
}

TEST(PredefinedLists, AccessByName) {
    Configuration config;
    // predefined_list maps each enumerator to one of the three library fields. The writes made
    // through the non-const overload are read back both through the field and through the const
    // overload.
    predefined_list(config, PredefinedList::kCombo).append(L"c");
    predefined_list(config, PredefinedList::kMacro).append(L"m");
    predefined_list(config, PredefinedList::kEmulation).append(L"e");
    const Configuration& view = config;
    EXPECT_EQ(view.predefined_combo.text(0), L"c");
    EXPECT_EQ(predefined_list(view, PredefinedList::kMacro).text(0), L"m");
    EXPECT_EQ(predefined_list(view, PredefinedList::kEmulation).text(0), L"e");
}

}  // namespace
}  // namespace zd30::model

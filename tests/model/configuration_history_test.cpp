#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/configuration.h"
#include "model/configuration_history.h"

namespace zd30::model {
namespace {

constexpr DeviceType kVariant = 4;

std::size_t slot(int key, int layer) { return static_cast<std::size_t>(slot_index(key, layer)); }

Configuration factory() {
    Configuration config;
    reset_to_defaults(config, kVariant);
    return config;
}

// The changes a user makes, by letter:
//   a  key 18, layer 0 becomes Sleep (a slot)
//   b  key 20, layer 3 becomes the combination A | B (a slot with a sequence)
//   m  the macro library gets an entry with a macro in it
//   l  key 5 is lit red
//   d  Default: the factory configuration again
//   v  the macro library's view moves (nothing a user changed)
//   n  nothing
void change(Configuration& config, char what) {
    switch (what) {
        case 'a':
            write_slot(config, 18, 0, {.kind = kKindPower, .code = 76, .sequence = {}});
            break;
        case 'b': {
            KeyAssignment combo{.kind = kKindCombo, .code = 0, .sequence = {}};
            combo.sequence.append(L"A");
            combo.sequence.append(L"B");
            write_slot(config, 20, 3, combo);
            break;
        }
        case 'm': {
            ItemList macro;
            macro.append(L"A Down");
            macro.append(L"<50 ms>");
            macro.cycles = 3;
            config.predefined_macro.append(L"mine");
            config.predefined_macro.replace_child(config.predefined_macro.cursor_pos, macro);
            break;
        }
        case 'l': config.backlight.write_entry(5, {255, 0, 0}); break;
        case 'd': reset_to_defaults(config, kVariant); break;
        case 'v': config.predefined_macro.view_start_at += 2; break;
        case 'n': break;
        default: ADD_FAILURE() << "no change " << what;
    }
}

// Everything the history keeps, as text, so that two configurations can be
// compared and a difference read.
std::string list_text(const ItemList& list) {
    std::ostringstream out;
    out << '{' << list.cycles << ',' << list.is_auto_interval << ',' << list.delay << ','
        << list.play_mode;
    for (int index = 0; index < list.count(); ++index) {
        out << ' '
            << std::string(list.texts()[static_cast<std::size_t>(index)].begin(),
                           list.texts()[static_cast<std::size_t>(index)].end())
            << list_text(*list.child(index));
    }
    return out.str() + '}';
}

std::string content_text(const Configuration& config) {
    std::ostringstream out;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        out << slot << ':' << config.kinds[s] << ',' << config.codes[s]
            << list_text(config.sequences[s]) << '\n';
    }
    out << list_text(config.predefined_combo) << list_text(config.predefined_macro)
        << list_text(config.predefined_emulation) << '\n';
    for (const BacklightColour& c : config.backlight.entries) {
        out << c.red << ',' << c.green << ',' << c.blue << ' ';
    }
    return out.str();
}

// The factory configuration with `changes` made in order, without a history.
Configuration made(const std::string& changes) {
    Configuration config = factory();
    for (const char what : changes) change(config, what);
    return config;
}

TEST(ConfigurationHistory, FollowsChangesUndosRedosAndWrites) {
    // Script: a change letter is made and recorded; u undoes, r redoes, w
    // writes the keys (what the keyboard holds), and a change letter after
    // '!' is made without being recorded.
    const struct {
        const char* script;
        const char* content;  // the changes the configuration shows at the end
        bool unwritten;
        int undo_count;
        int redo_count;
    } cases[] = {
        {"", "", false, 0, 0},
        {"u r", "", false, 0, 0},
        {"a", "a", true, 1, 0},
        {"a u", "", false, 0, 1},
        {"a u r", "a", true, 1, 0},
        {"a b u", "a", true, 1, 1},
        {"a b u u r r", "ab", true, 2, 0},
        {"a b u u u", "", false, 0, 2},
        // A new change after an undo drops what could be redone.
        {"a u b", "b", true, 1, 0},
        {"a u b r", "b", true, 1, 0},
        // Writing makes the keyboard's the reference of the flag.
        {"a w", "a", false, 1, 0},
        {"a w u", "", true, 0, 1},
        {"a w u r", "a", false, 1, 0},
        {"a b w u u", "", true, 0, 2},
        // Steps that change nothing add nothing.
        {"n", "", false, 0, 0},
        {"v", "", false, 0, 0},
        {"a a", "a", true, 1, 0},
        {"a v u", "", false, 0, 1},
        // Libraries and colours are steps, but never on the keyboard's keys.
        {"m", "m", false, 1, 0},
        {"l", "l", false, 1, 0},
        {"a m l u u", "a", true, 1, 2},
        {"m l a u u u r r r", "mla", true, 3, 0},
        // Default is one step back to the factory keys.
        {"a b d", "", false, 3, 0},
        {"a b d u", "ab", true, 2, 1},
        // A change nobody recorded is kept as a step before undo takes it back.
        {"!a u", "", false, 0, 1},
        {"!a u r", "a", true, 1, 0},
        {"a u !b r", "b", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Configuration config = factory();
        ConfigurationHistory history;
        history.restart(config);
        std::istringstream words(c.script);
        for (std::string word; words >> word;) {
            if (word == "u") {
                history.undo(config);
            } else if (word == "r") {
                history.redo(config);
            } else if (word == "w") {
                history.set_keyboard_layers(config);
            } else if (word[0] == '!') {
                change(config, word[1]);
            } else {
                change(config, word[0]);
                history.record(config);
            }
        }
        EXPECT_EQ(content_text(config), content_text(made(c.content)));
        EXPECT_EQ(history.unwritten(config), c.unwritten);
        EXPECT_EQ(history.undo_count(), c.undo_count);
        EXPECT_EQ(history.redo_count(), c.redo_count);
        EXPECT_EQ(history.can_undo(), c.undo_count > 0);
        EXPECT_EQ(history.can_redo(), c.redo_count > 0);
    }
}

TEST(ConfigurationHistory, UnwrittenWeighsOnlyWhatTheKeyboardIsGiven) {
    // Key 20 layer 3 holds a combination, key 18 layer 0 a single key and
    // key 19 layer 0 is not set; the keys are written.
    const struct {
        const char* what;
        void (*change)(Configuration&);
        bool unwritten;
    } cases[] = {
        {"the code of a combination", [](Configuration& c) { c.codes[slot(20, 3)] = 32; }, false},
        {"the sequence of a single key",
         [](Configuration& c) { c.sequences[slot(18, 0)].append(L"A"); }, false},
        {"the code of a key not set", [](Configuration& c) { c.codes[slot(19, 0)] = 5; }, false},
        {"the sequence of a combination",
         [](Configuration& c) { c.sequences[slot(20, 3)].append(L"C"); }, true},
        {"the playback of a combination",
         [](Configuration& c) { c.sequences[slot(20, 3)].delay = 90; }, true},
        {"the code of a single key", [](Configuration& c) { c.codes[slot(18, 0)] = 5; }, true},
        {"a kind", [](Configuration& c) { c.kinds[slot(19, 0)] = kKindSingle; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configuration config = made("b");
        commit_assignment(config, 19, 0, {});
        ConfigurationHistory history;
        history.restart(config);
        c.change(config);
        // Whatever the keyboard is given or not, it is a step.
        EXPECT_TRUE(history.record(config));
        EXPECT_EQ(history.unwritten(config), c.unwritten);
    }
}

TEST(ConfigurationHistory, AnswersWhetherAStepWasAddedOrTaken) {
    Configuration config = factory();
    ConfigurationHistory history;
    history.restart(config);
    EXPECT_FALSE(history.record(config));
    EXPECT_FALSE(history.undo(config));
    EXPECT_FALSE(history.redo(config));
    change(config, 'a');
    EXPECT_TRUE(history.record(config));
    EXPECT_TRUE(history.undo(config));
    EXPECT_FALSE(history.undo(config));
    EXPECT_TRUE(history.redo(config));
    EXPECT_FALSE(history.redo(config));
}

TEST(ConfigurationHistory, KeepsTheLastHundredSteps) {
    Configuration config = factory();
    ConfigurationHistory history;
    history.restart(config);
    const auto code_of_key_18 = [&config] { return read_slot(config, 18, 0).code; };
    constexpr int kSteps = HistoryLimits{}.steps;
    constexpr int kChanges = kSteps + 50;
    for (int code = 1; code <= kChanges; ++code) {
        write_slot(config, 18, 0, {.kind = kKindSingle, .code = code, .sequence = {}});
        ASSERT_TRUE(history.record(config));
    }
    EXPECT_EQ(history.undo_count(), kSteps);
    while (history.undo(config)) {}
    // The oldest 50 steps are gone: undo stops after change 50.
    EXPECT_EQ(code_of_key_18(), kChanges - kSteps);
    EXPECT_EQ(history.redo_count(), kSteps);
    while (history.redo(config)) {}
    EXPECT_EQ(code_of_key_18(), kChanges);
}

TEST(ConfigurationHistory, DropsTheOldestStepsBeyondTheEntriesItMayHold) {
    // A key edit holds 1 entry (its slot); key 20 given a macro of 30
    // entries, then taken back to a single key, holds 31.
    Configuration config = factory();
    ConfigurationHistory history(HistoryLimits{.steps = 100, .entries = 40});
    history.restart(config);
    for (int code = 1; code <= 50; ++code) {
        write_slot(config, 18, 0, {.kind = kKindSingle, .code = code, .sequence = {}});
        history.record(config);
    }
    EXPECT_EQ(history.undo_count(), 40);
    KeyAssignment macro{.kind = kKindMacro, .code = 0, .sequence = {}};
    for (int entry = 0; entry < 30; ++entry) macro.sequence.append(L"A Down");
    write_slot(config, 20, 0, macro);
    history.record(config);
    write_slot(config, 20, 0, {.kind = kKindSingle, .code = 4, .sequence = {}});
    history.record(config);
    // The macro step (1) and the step after it (31, the macro it took
    // back) leave room for 8 edits.
    EXPECT_EQ(history.undo_count(), 10);

    // A step larger than everything allowed is still kept, alone, until
    // the next one.
    ConfigurationHistory small(HistoryLimits{.steps = 100, .entries = 5});
    small.restart(config);
    write_slot(config, 20, 0, macro);
    small.record(config);
    EXPECT_EQ(small.undo_count(), 1);
    write_slot(config, 21, 0, macro);
    small.record(config);
    EXPECT_EQ(small.undo_count(), 1);
    EXPECT_TRUE(small.undo(config));
    EXPECT_EQ(read_slot(config, 20, 0).kind, kKindMacro);
    EXPECT_NE(read_slot(config, 21, 0).kind, kKindMacro);
}

TEST(ConfigurationHistory, LeavesCountersEditTargetAndTheViewOfOtherStepsAlone) {
    Configuration config = factory();
    ConfigurationHistory history;
    history.restart(config);
    change(config, 'm');
    history.record(config);
    config.press_counters[3] = 42;
    config.edit_target = {12, 4};
    EXPECT_FALSE(history.record(config));
    change(config, 'a');
    history.record(config);
    // The library's view moves after its step: undoing the key keeps it.
    config.predefined_macro.view_start_at = 7;
    history.record(config);
    history.undo(config);
    EXPECT_EQ(read_slot(config, 18, 0).kind, made("").kinds[slot(18, 0)]);
    EXPECT_EQ(config.press_counters[3], 42);
    EXPECT_EQ(config.edit_target.key, 12);
    EXPECT_EQ(config.predefined_macro.view_start_at, 7);
    // Undoing the library puts back the list as it stood before it.
    history.undo(config);
    EXPECT_TRUE(config.predefined_macro.empty());
    EXPECT_EQ(config.predefined_macro.view_start_at, 0);
    history.redo(config);
    EXPECT_EQ(config.predefined_macro.view_start_at, 7);
}

TEST(ConfigurationHistory, RestartForgetsTheStepsAndTakesTheKeyboardsKeys) {
    Configuration config = made("ab");
    ConfigurationHistory history;
    history.restart(factory());
    EXPECT_TRUE(history.unwritten(config));
    history.record(config);
    history.restart(config);
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.unwritten(config));
}

}  // namespace
}  // namespace zd30::model

#pragma once
// What the key settings window edits, without the window: the page shown,
// the single key, the codes of the four code pages, the three libraries of
// named sequences with their working sequences, and the rules that open the
// window on an assignment, restore its default, clear it and commit it.
// Plain C++; CZD30DialogKeyMapSettings maps its elements onto these rules.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/configuration.h"
#include "model/device_variant.h"
#include "model/item_list.h"
#include "model/key_tables.h"

namespace zd30::keyeditor {

// The pages of the window, in tab order.
enum KeySettingsPage : int {
    kPageSingleCombo = 1,
    kPageMacro = 2,
    kPageEmulate = 3,
    kPageMultimedia = 4,
    kPageMouse = 5,
    kPageFunction = 6,
    kPagePower = 7,
};
inline constexpr int kFirstCodePage = kPageMultimedia;
inline constexpr int kLastCodePage = kPagePower;

// A code page's "nothing chosen".
inline constexpr int kNoCode = -1;
// The selected key of the Single mode when there is none.
inline constexpr int kNoKey = -1;

// The three libraries of named sequences.
enum class SequenceList { kCombo = 0, kMacro = 1, kEmulation = 2 };
inline constexpr int kSequenceListCount = 3;

// A library (the window's copy of a predefined list) and the working
// sequence: a copy of the library entry under the library's cursor.
struct LibraryPair {
    model::ItemList library;
    model::ItemList working;

    // Writes the working sequence into the entry under the cursor.
    void write_back() { library.replace_child(library.cursor_pos, working); }
    // Loads the entry under the cursor into the working sequence.
    void load() { working = library.child_at(library.cursor_pos); }
};

// What a click on a library row did.
enum class RowClick { kNothing, kSelected, kRename };

class KeySettingsSession {
public:
    KeySettingsSession(const model::KeyTables& tables, model::DeviceType type);

    // Copies the predefined lists into the libraries and opens on the page
    // of the kind of slot (target.key, target.layer).
    void open(const model::Configuration& config, model::EditTarget target);

    // Writes the assignment of the page shown into the target's slot (kind 0
    // when the page holds nothing) and, on pages 1-3, that page's library
    // into its predefined list. A function code 156 or 166 spreads over the
    // three layers of the target's group.
    void commit(model::Configuration& config) const;

    // "Clear": Single mode without a key, page 1.
    void clear();
    // "Default": the factory code of the target, shown on the page of its
    // default kind (page 1 for kinds 0 and 1).
    void restore_default();

    int page() const { return page_; }
    void show_page(int page);

    // Single/Combo page.
    bool single_mode() const { return single_mode_; }
    void set_single_mode(bool single) { single_mode_ = single; }
    int selected_key() const { return selected_key_; }  // ExtendedVk or kNoKey
    void set_selected_key(int extended_vk) { selected_key_ = extended_vk; }
    // Name of the selected key ("-- --" when it names nothing).
    std::wstring selected_key_name() const;
    // The working combination's entries joined by " + ".
    std::wstring combination_text() const;
    // Replaces the working combination with the names of `codes`, at most six.
    void set_combination_codes(std::span<const int> codes);

    // Code pages 4..7: the chosen code (kNoCode when none). A click on the
    // button of `code` chooses it, or clears the choice when it is chosen.
    int code_of_page(int page) const;
    void click_code(int page, int code);

    LibraryPair& lists(SequenceList which) { return lists_[index(which)]; }
    const LibraryPair& lists(SequenceList which) const { return lists_[index(which)]; }

    // A click on library row `row`: writes the working sequence back, then
    // opens the rename (the cursor row) or selects the row and loads its
    // entry. Nothing on a row without an entry.
    RowClick click_library_row(SequenceList which, int row);
    // Renames the entry at view row `row`; any text is taken as typed.
    void rename_library_row(SequenceList which, int row, std::wstring_view name);
    // Writes the working sequence back, appends an empty entry, selects it
    // and loads it. The caller then offers new_entry_name() for it.
    void add_library_entry(SequenceList which);
    // The first of "New Combo 1", "New Combo 2", ... (or the macro, emulation
    // and Chinese forms) that the library does not hold.
    std::wstring new_entry_name(SequenceList which, std::string_view language) const;
    // Removes the entry under the cursor and loads the entry that takes its
    // place. False on an empty library.
    bool delete_library_entry(SequenceList which);
    // The library scroll bar moved to `index`: writes the working sequence
    // back, moves the cursor there and loads that entry, so the working
    // sequence always belongs to the entry under the cursor.
    void scroll_library(SequenceList which, int index);
    // A click on row `row` of the working sequence: selects the entry. False
    // on a row without an entry or on the row already selected.
    bool click_sequence_row(SequenceList which, int row);
    // The sequence scroll bar moved to `index`.
    void scroll_sequence(SequenceList which, int index);

    // Emulate page: sets Delay from the number typed (clamped to 0..6000)
    // and writes the emulation back; returns the value taken.
    int set_emulation_delay(long long typed);
    // Macro page: sets Cycles (clamped to 1..255) or the fixed Delay of an
    // auto-interval macro (0..60000) and writes the macro back; returns the
    // value taken.
    int set_macro_cycles(long long typed);
    int set_macro_delay(long long typed);

private:
    static std::size_t index(SequenceList which) { return static_cast<std::size_t>(which); }
    void open_on_sequence(SequenceList which, const model::ItemList& sequence);

    const model::KeyTables& tables_;
    model::DeviceType device_type_;
    model::EditTarget target_;
    int page_ = kPageSingleCombo;
    bool single_mode_ = true;
    int selected_key_ = kNoKey;
    std::array<int, kLastCodePage - kFirstCodePage + 1> codes_{kNoCode, kNoCode, kNoCode, kNoCode};
    std::array<LibraryPair, kSequenceListCount> lists_;
};

// Parses the digits of an edit: empty or no leading digits gives 0; a
// number too large for the edit's range comes back as a large value that
// the caller clamps.
long long typed_number(std::wstring_view text);

}  // namespace zd30::keyeditor

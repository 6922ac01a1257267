#pragma once
// ItemList: a list of texts, each with a child list of its own, together with
// a view onto the list (SizeOfView rows starting at ViewStartAt, the selected
// entry at view row CursorPos) and four playback fields.
//
// Used at two levels: as a library (each text names a sequence, its child is
// the sequence) and as a sequence (each text is an entry: a key name, maybe
// with " Down" / " UP", or a delay "<50 ms>"; the children carry nothing).
//
// "Row" arguments are view rows: the entry index is view_start_at + row. An
// index outside 0..count-1 is "outside the list". Copying an ItemList (copy
// construction or assignment) is a deep copy of every field.
//
// The list keeps texts and children the same length. The view fields are
// public because owners set SizeOfView and profiles restore all of them; the
// operations stay safe for any values they hold.

#include <string>
#include <string_view>
#include <vector>

namespace zd30::model {

class ItemList {
public:
    // Fresh values of the fields.
    static constexpr int kFreshCycles = 1;
    static constexpr int kFreshDelay = 30;
    static constexpr int kFreshPlayMode = 0;

    // Profile attribute names: SizeOfView, ViewStartAt, CursorPos, Cycles,
    // IsAutoInterval, Delay, PlayMode.
    int size_of_view = 0;            // rows the view shows (6 or 9, set by the owner)
    int view_start_at = 0;           // index of the entry in the first view row
    int cursor_pos = 0;              // view row of the selected entry
    int cycles = kFreshCycles;       // macro repeat count (play mode 0)
    bool is_auto_interval = false;   // macro plays with the fixed delay
    int delay = kFreshDelay;         // ms: auto-interval delay / emulation key interval
    int play_mode = kFreshPlayMode;  // 0 repeat cycles, 1 while held, 2 toggle

    // Number of entries.
    int count() const { return static_cast<int>(texts_.size()); }
    bool empty() const { return texts_.empty(); }

    // All texts in order (read-only).
    const std::vector<std::wstring>& texts() const { return texts_; }
    // Text of the entry at absolute index, or an empty text outside the list.
    std::wstring text(int index) const;
    // Child of the entry at absolute index (a reference into the list), or
    // nullptr outside the list. Valid until the list changes.
    const ItemList* child(int index) const;
    // Index of the selected entry: view_start_at + cursor_pos.
    int selected_index() const { return view_start_at + cursor_pos; }

    // Removes every entry and resets the view and playback fields to their
    // fresh values, keeping size_of_view.
    void clear();

    // Text of the entry at view row `row`, or an empty text outside the list.
    std::wstring text_at(int row) const;

    // Copy of the child at view row `row`, or a fresh list with this list's
    // size_of_view outside the list.
    ItemList child_at(int row) const;

    // Replaces the text at view row `row` when inside the list; otherwise
    // appends `text` with a fresh child and scrolls so that the new entry is
    // selected and visible (see append()).
    void put_text(int row, std::wstring_view text);

    // Inserts `text` with a fresh child before the entry at view row `row`
    // without moving the view or cursor; outside the list it appends as
    // put_text does.
    void insert_text(int row, std::wstring_view text);

    // Appends `text` with a fresh child (size_of_view copied from this list),
    // then makes it the selected entry within the view.
    void append(std::wstring_view text);

    // Removes the entry at view row `row`, or the last entry when that index
    // lies past the end; a negative index or an empty list changes nothing.
    // Keeps the view within the remaining entries.
    void erase_row(int row);

    // Overwrites the child at view row `row` with a copy of `list` when inside
    // the list; otherwise nothing.
    void replace_child(int row, const ItemList& list);

    // Moves the selection to absolute entry `index`, clamped to the list:
    // inside the current view only the cursor moves, otherwise the view
    // starts at the index. An empty list gets view 0, cursor 0.
    void select_index(int index);

    // Index of the first text equal to `text` (exact, case-sensitive), or -1.
    int find_text(std::wstring_view text) const;

private:
    std::vector<std::wstring> texts_;
    std::vector<ItemList> children_;
};

// True when a and b hold the same texts in the same order and equal cycles,
// is_auto_interval, delay and play_mode; view fields and children are not
// compared.
bool same_sequence(const ItemList& a, const ItemList& b);

// Selects the first library entry whose child is the same sequence as
// `sequence`; when none is, appends an entry "default" (selected) whose child
// is a copy of `sequence`.
void select_or_add(ItemList& library, const ItemList& sequence);

// Name of the library entry that select_or_add adds.
inline constexpr std::wstring_view kAddedLibraryEntryName = L"default";

}  // namespace zd30::model

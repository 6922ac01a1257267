/*
 * Implements the ItemList entry operations and two library helpers built on them. Every edit
 * changes texts_ and children_ together, so the two vectors always keep the same length. Row
 * arguments become entry indices by adding view_start_at. Edits that can move the selection
 * (append, erase_row, select_index) then fit view_start_at and cursor_pos back around the entries.
 * select_or_add combines same_sequence, select_index, append and replace_child to find or add a
 * sequence in a library.
 */
#include "model/item_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zd30::model {
namespace {

// A fresh child as the list operations make it: fresh fields, the parent's view size.
ItemList fresh_child(int size_of_view) {
    ItemList child;
    child.size_of_view = size_of_view;
    return child;
}

}  // namespace

std::wstring ItemList::text(int index) const {
    if (index < 0 || index >= count()) return {};
    return texts_[static_cast<std::size_t>(index)];
}

const ItemList* ItemList::child(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &children_[static_cast<std::size_t>(index)];
}

void ItemList::clear() {
    texts_.clear();
    children_.clear();
    view_start_at = 0;
    cursor_pos = 0;
    cycles = kFreshCycles;
    is_auto_interval = false;
    delay = kFreshDelay;
    play_mode = kFreshPlayMode;
}

std::wstring ItemList::text_at(int row) const { return text(view_start_at + row); }

// Returns a copy. Outside the list it gives the same fresh child that append would attach,
// carrying this list's size_of_view.
ItemList ItemList::child_at(int row) const {
    const ItemList* found = child(view_start_at + row);
    return found ? *found : fresh_child(size_of_view);
}

void ItemList::put_text(int row, std::wstring_view text) {
    const int index = view_start_at + row;
    if (index >= 0 && index < count()) {
        texts_[static_cast<std::size_t>(index)] = std::wstring(text);
    } else {
        // Outside the list the row number is ignored: with view_start_at 2 and count 4, row 5
        // gives index 7, and the text is appended as index 4.
        append(text);
    }
}

// The view and cursor are left alone, so selected_index keeps its number. An insert at or before
// it therefore shifts which entry that number names.
void ItemList::insert_text(int row, std::wstring_view text) {
    const int index = view_start_at + row;
    if (index >= 0 && index < count()) {
        texts_.insert(std::next(texts_.begin(), index), std::wstring(text));
        children_.insert(std::next(children_.begin(), index), fresh_child(size_of_view));
    } else {
        append(text);
    }
}

void ItemList::append(std::wstring_view text) {
    texts_.emplace_back(text);
    children_.push_back(fresh_child(size_of_view));
    // A view of fewer than one row still shows the selected entry: without
    // this a fresh sequence (view size 0) would scroll past its own end. A
    // view start outside the list (a damaged profile) is scrolled back too.
    const int rows = std::max(size_of_view, 1);
    const int visible = count() - view_start_at;
    if (view_start_at >= 0 && view_start_at < count() && visible <= rows) {
        // With size_of_view 6, view_start_at 0 and count now 4: visible is 4, so the cursor goes
        // to row 3. With count now 7, visible is 7, so the else branch sets view_start_at 1 and
        // cursor 5.
        cursor_pos = visible - 1;
    } else {
        view_start_at = std::max(count() - rows, 0);
        cursor_pos = count() - 1 - view_start_at;
    }
}

void ItemList::erase_row(int row) {
    if (empty()) return;
    int index = view_start_at + row;
    if (index < 0) return;
    // An index past the end removes the last entry instead of doing nothing.
    if (index >= count()) index = count() - 1;
    texts_.erase(std::next(texts_.begin(), index));
    children_.erase(std::next(children_.begin(), index));
    if (empty()) {
        view_start_at = 0;
        cursor_pos = 0;
        return;
    }
    // This keeps the first view row on an entry and the cursor within the remaining rows. For
    // example, with count 3 and view_start_at 3, the view start becomes 2 and the cursor 0.
    view_start_at = std::min(view_start_at, count() - 1);
    if (cursor_pos >= count() - view_start_at) cursor_pos = count() - view_start_at - 1;
}

void ItemList::replace_child(int row, const ItemList& list) {
    const int index = view_start_at + row;
    if (index < 0 || index >= count()) return;
    children_[static_cast<std::size_t>(index)] = list;
}

void ItemList::select_index(int index) {
    if (empty()) {
        view_start_at = 0;
        cursor_pos = 0;
        return;
    }
    index = std::clamp(index, 0, count() - 1);
    // With size_of_view 0 this test never holds, so every selection restarts the view at the
    // index. With view 0..5 and index 8, the view starts at 8 and the cursor is 0.
    if (index >= view_start_at && index < view_start_at + size_of_view) {
        cursor_pos = index - view_start_at;
    } else {
        view_start_at = index;
        cursor_pos = 0;
    }
}

int ItemList::find_text(std::wstring_view text) const {
    const auto found = std::find(texts_.begin(), texts_.end(), text);
    return found == texts_.end() ? -1 : static_cast<int>(std::distance(texts_.begin(), found));
}

bool same_sequence(const ItemList& a, const ItemList& b) {
    return a.texts() == b.texts() && a.cycles == b.cycles &&
           a.is_auto_interval == b.is_auto_interval && a.delay == b.delay &&
           a.play_mode == b.play_mode;
}

void select_or_add(ItemList& library, const ItemList& sequence) {
    for (int index = 0; index < library.count(); ++index) {
        // Only texts and playback fields are compared, so the first matching entry wins even when
        // its view fields differ.
        if (same_sequence(*library.child(index), sequence)) {
            library.select_index(index);
            return;
        }
    }
    library.append(kAddedLibraryEntryName);
    // append left the new entry at index count-1, and replace_child takes a view row, so
    // view_start_at is subtracted to reach that index.
    library.replace_child(library.count() - 1 - library.view_start_at, sequence);
}

}  // namespace zd30::model

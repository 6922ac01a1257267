/*
 * Checks the ItemList model, an ordered list of texts that each carry a child ItemList, viewed
 * through a window of size_of_view rows starting at view_start_at. In that window cursor_pos is a
 * row, and the cases show the selected entry is view_start_at plus cursor_pos. A table of
 * before/after cases drives put_text, insert_text, erase_row and select_index on lists built by
 * make_list, and each case also checks that texts and children stay paired. Further tests cover
 * view-relative row access, fresh children for rows outside the list, exact text search, clear and
 * deep copies. The free functions same_sequence and select_or_add are also tested; they match a
 * list by its entries and playback settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/item_list.h"

namespace zd30::model {
namespace {

// A list of `count` entries "e0", "e1", ... with the given view.
ItemList make_list(int count, int size_of_view, int view_start_at = 0, int cursor_pos = 0) {
    ItemList list;
    list.size_of_view = size_of_view;
    for (int i = 0; i < count; ++i) list.append(L"e" + std::to_wstring(i));
    // View start and cursor are assigned only after the appends, because each append moves them to
    // select the new entry; a case can therefore start from any position, even a view start past
    // the end.
    list.view_start_at = view_start_at;
    list.cursor_pos = cursor_pos;
    return list;
}

std::wstring joined_texts(const ItemList& list) {
    std::wstring all;
    // No separator goes before the first text, so an empty list gives an empty string, which the
    // erase-only-entry, erase-from-empty and empty-select cases expect.
    for (const std::wstring& text : list.texts()) all += (all.empty() ? L"" : L",") + text;
    return all;
}

enum class Op { kPut, kInsert, kErase, kSelect };

// A list of `count` entries "e0", "e1", ... and its view, before an operation.
struct Before {
    int count;
    int size_of_view;
    int view_start_at;
    int cursor_pos;
};

// What the operation must leave.
struct After {
    int count;
    int view_start_at;
    int cursor_pos;
    const wchar_t* texts;  // the texts joined by ","; nullptr: not checked (kSelect: unchanged)
};

struct ViewCase {
    const char* what;
    Before before;
    Op op;
    int arg;  // row, or index for kSelect
    After after;
};

// Rows are relative to view_start_at. In "append to full view scrolls", nine entries fill a
// nine-row view, and put at row 9 appends at index 9; the view moves to start 1 with cursor 8,
// since 1 + 8 = 9. "append to a sequence without a view" shows size_of_view 0: the view start
// jumps to the new index 2 and the cursor stays 0. In "erase keeps the view start inside", the
// start is 2 over three entries; row 0 erases e2 and the start falls back to 1. "select below the
// view" wants index 15, past rows 5..13, so the view restarts at 15 with cursor 0.
const ViewCase kViewCases[] = {
    {.what = "append to empty",
     .before = {.count = 0, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kPut,
     .arg = 0,
     .after = {.count = 1, .view_start_at = 0, .cursor_pos = 0, .texts = L"X"}},
    {.what = "append to full view scrolls",
     .before = {.count = 9, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kPut,
     .arg = 9,
     .after = {.count = 10, .view_start_at = 1, .cursor_pos = 8, .texts = nullptr}},
    {.what = "append inside view selects it",
     .before = {.count = 3, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kPut,
     .arg = 5,
     .after = {.count = 4, .view_start_at = 0, .cursor_pos = 3, .texts = L"e0,e1,e2,X"}},
    {.what = "append to a sequence without a view",
     .before = {.count = 2, .size_of_view = 0, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kPut,
     .arg = 2,
     .after = {.count = 3, .view_start_at = 2, .cursor_pos = 0, .texts = L"e0,e1,X"}},
    {.what = "append after a view start past the end",
     .before = {.count = 3, .size_of_view = 9, .view_start_at = 7, .cursor_pos = 0},
     .op = Op::kPut,
     .arg = 0,
     .after = {.count = 4, .view_start_at = 0, .cursor_pos = 3, .texts = L"e0,e1,e2,X"}},
    {.what = "put inside replaces",
     .before = {.count = 5, .size_of_view = 2, .view_start_at = 2, .cursor_pos = 1},
     .op = Op::kPut,
     .arg = 1,
     .after = {.count = 5, .view_start_at = 2, .cursor_pos = 1, .texts = L"e0,e1,e2,X,e4"}},
    {.what = "put before the start appends",
     .before = {.count = 2, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 1},
     .op = Op::kPut,
     .arg = -1,
     .after = {.count = 3, .view_start_at = 0, .cursor_pos = 2, .texts = L"e0,e1,X"}},
    {.what = "insert inside keeps the view",
     .before = {.count = 4, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 1},
     .op = Op::kInsert,
     .arg = 1,
     .after = {.count = 5, .view_start_at = 0, .cursor_pos = 1, .texts = L"e0,X,e1,e2,e3"}},
    {.what = "insert relative to the view",
     .before = {.count = 4, .size_of_view = 2, .view_start_at = 2, .cursor_pos = 1},
     .op = Op::kInsert,
     .arg = 1,
     .after = {.count = 5, .view_start_at = 2, .cursor_pos = 1, .texts = L"e0,e1,e2,X,e3"}},
    {.what = "insert past the end appends",
     .before = {.count = 2, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kInsert,
     .arg = 4,
     .after = {.count = 3, .view_start_at = 0, .cursor_pos = 2, .texts = L"e0,e1,X"}},
    {.what = "erase the only entry",
     .before = {.count = 1, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kErase,
     .arg = 0,
     .after = {.count = 0, .view_start_at = 0, .cursor_pos = 0, .texts = L""}},
    {.what = "erase past the end removes the last",
     .before = {.count = 3, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 2},
     .op = Op::kErase,
     .arg = 7,
     .after = {.count = 2, .view_start_at = 0, .cursor_pos = 1, .texts = L"e0,e1"}},
    {.what = "erase in a scrolled view pulls the cursor",
     .before = {.count = 10, .size_of_view = 9, .view_start_at = 1, .cursor_pos = 8},
     .op = Op::kErase,
     .arg = 8,
     .after = {.count = 9, .view_start_at = 1, .cursor_pos = 7, .texts = nullptr}},
    {.what = "erase keeps the view start inside",
     .before = {.count = 3, .size_of_view = 9, .view_start_at = 2, .cursor_pos = 0},
     .op = Op::kErase,
     .arg = 0,
     .after = {.count = 2, .view_start_at = 1, .cursor_pos = 0, .texts = L"e0,e1"}},
    {.what = "erase from empty",
     .before = {.count = 0, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kErase,
     .arg = 0,
     .after = {.count = 0, .view_start_at = 0, .cursor_pos = 0, .texts = L""}},
    {.what = "erase before the start does nothing",
     .before = {.count = 3, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 1},
     .op = Op::kErase,
     .arg = -1,
     .after = {.count = 3, .view_start_at = 0, .cursor_pos = 1, .texts = L"e0,e1,e2"}},
    {.what = "select inside the view",
     .before = {.count = 20, .size_of_view = 9, .view_start_at = 5, .cursor_pos = 0},
     .op = Op::kSelect,
     .arg = 7,
     .after = {.count = 20, .view_start_at = 5, .cursor_pos = 2, .texts = nullptr}},
    {.what = "select below the view",
     .before = {.count = 20, .size_of_view = 9, .view_start_at = 5, .cursor_pos = 0},
     .op = Op::kSelect,
     .arg = 15,
     .after = {.count = 20, .view_start_at = 15, .cursor_pos = 0, .texts = nullptr}},
    {.what = "select above the view",
     .before = {.count = 20, .size_of_view = 9, .view_start_at = 5, .cursor_pos = 3},
     .op = Op::kSelect,
     .arg = 2,
     .after = {.count = 20, .view_start_at = 2, .cursor_pos = 0, .texts = nullptr}},
    {.what = "select past the end clamps",
     .before = {.count = 20, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kSelect,
     .arg = 30,
     .after = {.count = 20, .view_start_at = 19, .cursor_pos = 0, .texts = nullptr}},
    {.what = "select negative clamps",
     .before = {.count = 20, .size_of_view = 9, .view_start_at = 5, .cursor_pos = 1},
     .op = Op::kSelect,
     .arg = -4,
     .after = {.count = 20, .view_start_at = 0, .cursor_pos = 0, .texts = nullptr}},
    {.what = "select in an empty list",
     .before = {.count = 0, .size_of_view = 9, .view_start_at = 0, .cursor_pos = 0},
     .op = Op::kSelect,
     .arg = 3,
     .after = {.count = 0, .view_start_at = 0, .cursor_pos = 0, .texts = L""}},
};

TEST(ItemListView, OperationsKeepTheViewRules) {
    for (const ViewCase& c : kViewCases) {
        // One test runs every case, so SCOPED_TRACE labels each failure in this iteration with the
        // case name.
        SCOPED_TRACE(c.what);
        ItemList list = make_list(c.before.count, c.before.size_of_view, c.before.view_start_at,
                                  c.before.cursor_pos);
        // Captured before the operation so that a select case without expected texts can still
        // show select_index leaves the entries unchanged.
        const std::wstring before = joined_texts(list);
        // Rows outside the list are not rejected. Put or insert at a row past the end appends, and
        // so does put at row -1. Erase past the end removes the last entry, while erase at row -1
        // changes nothing. Erase and select on an empty list change nothing.
        switch (c.op) {
            case Op::kPut: list.put_text(c.arg, L"X"); break;
            case Op::kInsert: list.insert_text(c.arg, L"X"); break;
            case Op::kErase: list.erase_row(c.arg); break;
            case Op::kSelect: list.select_index(c.arg); break;
        }
        EXPECT_EQ(list.count(), c.after.count);
        EXPECT_EQ(list.view_start_at, c.after.view_start_at);
        EXPECT_EQ(list.cursor_pos, c.after.cursor_pos);
        if (c.after.texts) {
            EXPECT_EQ(joined_texts(list), c.after.texts);
        } else if (c.op == Op::kSelect) {
            EXPECT_EQ(joined_texts(list), before);
        }
        // texts and children stay paired
        for (int i = 0; i < list.count(); ++i) EXPECT_NE(list.child(i), nullptr);
        // child() returns nullptr one past the end, so together with the loop above this ties the
        // number of children to count().
        EXPECT_EQ(list.child(list.count()), nullptr);
    }
}

// After appending, the new entry is the selected one, whatever the view size.
TEST(ItemListView, AppendedEntryIsSelected) {
    // Size 0 is the list without a view; max(size_of_view, 1) then allows only cursor 0, the same
    // as size 1.
    for (int size_of_view : {0, 1, 6, 9}) {
        ItemList list = make_list(0, size_of_view);
        for (int i = 0; i < 15; ++i) {
            // Row count() lies at or past the end for any view start, so each call appends.
            list.put_text(list.count(), L"n" + std::to_wstring(i));
            EXPECT_EQ(list.text(list.selected_index()), L"n" + std::to_wstring(i));
            EXPECT_GE(list.cursor_pos, 0);
            EXPECT_LT(list.cursor_pos, std::max(size_of_view, 1));
        }
    }
}

TEST(ItemList, RowAccessIsRelativeToTheView) {
    // Five entries with a two-row view from index 3: rows 0 and 1 are e3 and e4. Row 2 (index 5)
    // and row -4 (index -1) fall outside and read as empty text.
    ItemList list = make_list(5, 2, 3, 0);
    EXPECT_EQ(list.text_at(0), L"e3");
    EXPECT_EQ(list.text_at(1), L"e4");
    EXPECT_EQ(list.text_at(2), L"");
    EXPECT_EQ(list.text_at(-4), L"");

    ItemList child = make_list(2, 9);
    child.cycles = 7;
    // Row 1 is index 4 (3 + 1), which child(4) confirms: child takes an index, while child_at and
    // replace_child take a row.
    list.replace_child(1, child);
    EXPECT_EQ(list.child(4)->cycles, 7);
    EXPECT_EQ(list.child_at(1).texts(), child.texts());
    list.replace_child(2, child);  // outside: nothing
    EXPECT_EQ(list.count(), 5);
}

TEST(ItemList, ChildrenOutsideTheListAndNewChildrenAreFresh) {
    const ItemList list = make_list(5, 2, 3, 0);
    // Row 5 is index 8, past the five entries, so child_at returns a fresh list by value. It has
    // cycles 1 and delay 30 and takes size_of_view from the parent.
    const ItemList outside = list.child_at(5);
    EXPECT_TRUE(outside.empty());
    EXPECT_EQ(outside.size_of_view, 2);
    EXPECT_EQ(outside.cycles, 1);
    EXPECT_EQ(outside.delay, 30);
    EXPECT_EQ(list.child(0)->size_of_view, 2);  // fresh children take the parent's view size
}

TEST(ItemList, FindTextIsExact) {
    ItemList list;
    // "Clear" is at indexes 1 and 3, and the search returns the first exact match. It is
    // case-sensitive, so "clear" gives -1, as does the empty text.
    for (const wchar_t* text : {L"CLEAR", L"Clear", L"A", L"Clear"}) list.append(text);
    EXPECT_EQ(list.find_text(L"Clear"), 1);
    EXPECT_EQ(list.find_text(L"CLEAR"), 0);
    EXPECT_EQ(list.find_text(L"clear"), -1);
    EXPECT_EQ(list.find_text(L""), -1);
}

TEST(ItemList, ClearKeepsOnlyTheViewSize) {
    ItemList list = make_list(4, 6, 1, 2);
    list.cycles = 9;
    list.is_auto_interval = true;
    list.delay = 500;
    list.play_mode = 2;
    // clear resets content, position and playback settings to the values a fresh child has (cycles
    // 1, delay 30, play_mode 0), but keeps size_of_view 6.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size_of_view, 6);
    EXPECT_EQ(list.view_start_at, 0);
    EXPECT_EQ(list.cursor_pos, 0);
    EXPECT_EQ(list.cycles, 1);
    EXPECT_FALSE(list.is_auto_interval);
    EXPECT_EQ(list.delay, 30);
    EXPECT_EQ(list.play_mode, 0);
}

TEST(ItemList, CopiesAreDeep) {
    ItemList library = make_list(2, 9);
    library.replace_child(0, make_list(3, 9));
    // The copy's top text and a child are changed through the copy only; the original must keep
    // "e0" in both, so neither entries nor children are shared.
    ItemList copy = library;
    copy.put_text(0, L"renamed");
    // The child is changed as a separate value and written back with replace_child rather than
    // through the pointer child() returns.
    ItemList changed = *copy.child(0);
    changed.put_text(0, L"changed");
    copy.replace_child(0, changed);
    EXPECT_EQ(library.text(0), L"e0");
    EXPECT_EQ(library.child(0)->text(0), L"e0");
    EXPECT_EQ(copy.child(0)->text(0), L"changed");
}

// Builds a sequence from entry texts and a cycles count, leaving every other setting at its
// default.
ItemList macro(std::initializer_list<const wchar_t*> entries, int cycles = 1) {
    ItemList list;
    for (const wchar_t* entry : entries) list.append(entry);
    list.cycles = cycles;
    return list;
}

TEST(SameSequence, ComparesEntriesAndPlayback) {
    const ItemList base = macro({L"A Down", L"<50 ms>", L"A UP"});
    struct Case {
        const char* what;
        ItemList other;
        bool same;
    };
    // This variant changes only view fields and a child, which same_sequence ignores; each later
    // variant changes one playback setting or one entry, which it compares.
    ItemList other_view = base;
    other_view.size_of_view = 6;
    other_view.view_start_at = 2;
    other_view.replace_child(0, macro({L"x"}));
    ItemList auto_interval = base;
    auto_interval.is_auto_interval = true;
    ItemList other_delay = base;
    other_delay.delay = 31;
    ItemList other_mode = base;
    other_mode.play_mode = 1;
    const Case cases[] = {
        {"identical", base, true},
        {"view and children differ", other_view, true},
        {"cycles differ", macro({L"A Down", L"<50 ms>", L"A UP"}, 2), false},
        {"auto interval differs", auto_interval, false},
        {"delay differs", other_delay, false},
        {"play mode differs", other_mode, false},
        {"an entry differs", macro({L"A Down", L"<51 ms>", L"A UP"}), false},
        {"a prefix", macro({L"A Down", L"<50 ms>"}), false},
    };
    // Both argument orders are checked, so same_sequence must be symmetric; "a prefix" would
    // wrongly pass a check that stopped at the shorter list.
    for (const Case& c : cases) {
        EXPECT_EQ(same_sequence(base, c.other), c.same) << c.what;
        EXPECT_EQ(same_sequence(c.other, base), c.same) << c.what;
    }
}

TEST(SelectOrAdd, SelectsAMatchOrAddsDefaultOnce) {
    ItemList library = make_list(12, 9);
    const ItemList wanted = macro({L"B Down", L"B UP"}, 3);
    // With view start 0 the row equals the index, so wanted becomes the child of index 10.
    library.replace_child(10, wanted);  // row 10 from view start 0

    // A child equal to wanted under same_sequence is selected, and nothing is added.
    select_or_add(library, wanted);
    EXPECT_EQ(library.count(), 12);
    EXPECT_EQ(library.selected_index(), 10);

    const ItemList unknown = macro({L"C Down"});
    // No child matches, so an entry "default" is appended with unknown as its child and selected.
    // The child is read back through cursor_pos because child_at takes a view row.
    select_or_add(library, unknown);
    ASSERT_EQ(library.count(), 13);
    EXPECT_EQ(library.text(12), L"default");
    EXPECT_EQ(library.selected_index(), 12);
    EXPECT_TRUE(same_sequence(library.child_at(library.cursor_pos), unknown));

    // Moving the selection away first shows that the second call finds index 12 by its child,
    // rather than keeping a selection that was already there.
    library.select_index(0);
    select_or_add(library, unknown);  // the second time it is found
    EXPECT_EQ(library.count(), 13);
    EXPECT_EQ(library.selected_index(), 12);
}

}  // namespace
}  // namespace zd30::model

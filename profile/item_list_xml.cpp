/*
 * Writes an ItemList tree as nested "List" and "x" elements and reads it back, moving the
 * XmlDocument cursor with EnterElement and LeaveElement so that each call ends on the List it
 * handled. Both directions recurse once per entry, since every entry carries its own child list,
 * and estimated_list_length follows the same recursion. Reading takes a List's seven fields first
 * and stores them only after its entries are placed.
 */
#include "profile/item_list_xml.h"

#include "profile/attribute_number.h"
#include "profile/decimal_text.h"
#include "profile/profile_format.h"

namespace zd30::profile {
namespace {

// Puts `text` and `child` at `index`, growing the list with empty texts and
// fresh children as needed. The list's view fields are 0 while it is read.
void place_entry(model::ItemList& list, int index, const std::wstring& text,
                 const model::ItemList& child) {
    while (list.count() <= index) list.append(L"");
    list.view_start_at = 0;
    list.cursor_pos = 0;
    list.put_text(index, text);
    list.replace_child(index, child);
}

}  // namespace

void write_item_list(XmlDocument& doc, const model::ItemList& list) {
    doc.AppendElement(kElementList);
    doc.SetAttribute(kAttrSizeOfView, format_decimal(list.size_of_view));
    doc.SetAttribute(kAttrViewStartAt, format_decimal(list.view_start_at));
    doc.SetAttribute(kAttrCursorPos, format_decimal(list.cursor_pos));
    doc.SetAttribute(kAttrCycles, format_decimal(list.cycles));
    doc.SetAttribute(kAttrIsAutoInterval, format_decimal(list.is_auto_interval ? 1 : 0));
    doc.SetAttribute(kAttrDelay, format_decimal(list.delay));
    doc.SetAttribute(kAttrPlayMode, format_decimal(list.play_mode));
    // Entries become children of this List; the matching LeaveElement at the end makes the List
    // current again.
    doc.EnterElement();
    for (int i = 0; i < list.count(); ++i) {
        doc.AppendElement(kElementEntry);
        doc.SetAttribute(kAttrId, format_decimal(i));
        doc.SetAttribute(kAttrEntryText, list.texts()[static_cast<std::size_t>(i)]);
        doc.EnterElement();
        // LeaveElement returns to the x, so the next x is appended as its sibling.
        write_item_list(doc, *list.child(i));
        doc.LeaveElement();
    }
    doc.LeaveElement();
}

std::size_t estimated_list_length(const model::ItemList& list) {
    // "<List" with seven attributes of up to eleven digits, "/>" or ">" and
    // "</List>", line breaks; "<x ID=.. t1=..>" and "</x>" around each
    // entry, whose text may grow when escaped.
    constexpr std::size_t kList = 140;
    constexpr std::size_t kEntry = 32;
    std::size_t units = kList;
    for (int i = 0; i < list.count(); ++i) {
        // Texts count twice to allow for escaping; one entry of 5 units with an empty child gives
        // 140 + 32 + 10 + 140 = 322.
        units += kEntry + 2 * list.texts()[static_cast<std::size_t>(i)].size() +
                 estimated_list_length(*list.child(i));
    }
    return units;
}

void read_item_list(XmlDocument& doc, model::ItemList& list, int nesting) {
    list.clear();
    if (!doc.FindElement(kElementList)) return;
    // These are read before EnterElement, while the List is still current; after that the cursor
    // moves through its children.
    const int32_t size_of_view = read_number_attribute(doc, kAttrSizeOfView);
    const int32_t view_start_at = read_number_attribute(doc, kAttrViewStartAt);
    const int32_t cursor_pos = read_number_attribute(doc, kAttrCursorPos);
    const int32_t cycles = read_number_attribute(doc, kAttrCycles);
    const bool is_auto_interval = read_number_attribute(doc, kAttrIsAutoInterval) != 0;
    const int32_t delay = read_number_attribute(doc, kAttrDelay);
    const int32_t play_mode = read_number_attribute(doc, kAttrPlayMode);

    if (nesting < kMaxListNesting && doc.EnterElement()) {
        list.size_of_view = 0;  // entries grown here get fresh children
        while (doc.FindElement(kElementEntry)) {
            const int32_t index = read_number_attribute(doc, kAttrId);
            // The skipped x is not entered, and the next FindElement goes on among its siblings.
            // ID 3 alone yields empty texts 0..2 with fresh children.
            if (index < 0 || index >= kMaxListEntries) continue;
            const std::wstring text = doc.GetAttribute(kAttrEntryText);
            model::ItemList child;
            doc.EnterElement();
            read_item_list(doc, child, nesting + 1);
            doc.LeaveElement();
            place_entry(list, index, text, child);
        }
        doc.LeaveElement();
    }
    // The fields are stored last, because setting size_of_view to 0 above and the zeroing in
    // place_entry would otherwise replace the values read from the file.
    list.size_of_view = size_of_view;
    list.view_start_at = view_start_at;
    list.cursor_pos = cursor_pos;
    list.cycles = cycles;
    list.is_auto_interval = is_auto_interval;
    list.delay = delay;
    list.play_mode = play_mode;
}

}  // namespace zd30::profile

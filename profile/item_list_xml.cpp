#include "profile/item_list_xml.h"

#include "profile/attribute_number.h"
#include "profile/decimal_text.h"
#include "profile/profile_format.h"

namespace zd30::profile {
namespace {

// Puts `text` and `child` at `index`, growing the list with empty texts and
// fresh children as needed. The list's view fields are 0 while it is read.
void PlaceEntry(model::ItemList& list, int index, const std::wstring& text,
                const model::ItemList& child) {
    while (list.count() <= index) list.append(L"");
    list.view_start_at = 0;
    list.cursor_pos = 0;
    list.put_text(index, text);
    list.replace_child(index, child);
}

}  // namespace

void WriteItemList(XmlDocument& doc, const model::ItemList& list) {
    doc.AppendElement(kElementList);
    doc.SetAttribute(kAttrSizeOfView, FormatDecimal(list.size_of_view));
    doc.SetAttribute(kAttrViewStartAt, FormatDecimal(list.view_start_at));
    doc.SetAttribute(kAttrCursorPos, FormatDecimal(list.cursor_pos));
    doc.SetAttribute(kAttrCycles, FormatDecimal(list.cycles));
    doc.SetAttribute(kAttrIsAutoInterval, FormatDecimal(list.is_auto_interval ? 1 : 0));
    doc.SetAttribute(kAttrDelay, FormatDecimal(list.delay));
    doc.SetAttribute(kAttrPlayMode, FormatDecimal(list.play_mode));
    doc.EnterElement();
    for (int i = 0; i < list.count(); ++i) {
        doc.AppendElement(kElementEntry);
        doc.SetAttribute(kAttrId, FormatDecimal(i));
        doc.SetAttribute(kAttrEntryText, list.texts()[static_cast<std::size_t>(i)]);
        doc.EnterElement();
        WriteItemList(doc, *list.child(i));
        doc.LeaveElement();
    }
    doc.LeaveElement();
}

std::size_t EstimatedListLength(const model::ItemList& list) {
    // "<List" with seven attributes of up to eleven digits, "/>" or ">" and
    // "</List>", line breaks; "<x ID=.. t1=..>" and "</x>" around each
    // entry, whose text may grow when escaped.
    constexpr std::size_t kList = 140;
    constexpr std::size_t kEntry = 32;
    std::size_t units = kList;
    for (int i = 0; i < list.count(); ++i) {
        units += kEntry + 2 * list.texts()[static_cast<std::size_t>(i)].size() +
                 EstimatedListLength(*list.child(i));
    }
    return units;
}

void ReadItemList(XmlDocument& doc, model::ItemList& list, int nesting) {
    list.clear();
    if (!doc.FindElement(kElementList)) return;
    const int32_t size_of_view = ReadNumberAttribute(doc, kAttrSizeOfView);
    const int32_t view_start_at = ReadNumberAttribute(doc, kAttrViewStartAt);
    const int32_t cursor_pos = ReadNumberAttribute(doc, kAttrCursorPos);
    const int32_t cycles = ReadNumberAttribute(doc, kAttrCycles);
    const bool is_auto_interval = ReadNumberAttribute(doc, kAttrIsAutoInterval) != 0;
    const int32_t delay = ReadNumberAttribute(doc, kAttrDelay);
    const int32_t play_mode = ReadNumberAttribute(doc, kAttrPlayMode);

    if (nesting < kMaxListNesting && doc.EnterElement()) {
        list.size_of_view = 0;  // entries grown here get fresh children
        while (doc.FindElement(kElementEntry)) {
            const int32_t index = ReadNumberAttribute(doc, kAttrId);
            if (index < 0 || index >= kMaxListEntries) continue;
            const std::wstring text = doc.GetAttribute(kAttrEntryText);
            model::ItemList child;
            doc.EnterElement();
            ReadItemList(doc, child, nesting + 1);
            doc.LeaveElement();
            PlaceEntry(list, index, text, child);
        }
        doc.LeaveElement();
    }
    list.size_of_view = size_of_view;
    list.view_start_at = view_start_at;
    list.cursor_pos = cursor_pos;
    list.cycles = cycles;
    list.is_auto_interval = is_auto_interval;
    list.delay = delay;
    list.play_mode = play_mode;
}

}  // namespace zd30::profile

/*
 * Builds the progress window's element table: an empty table of kProgressElements slots handed in
 * turn to an ElementFiller with the close and Cancel buttons, then the warning, title and Cancel
 * caption labels.
 */
#include "skin/layouts/progress_layout.h"

#include "skin/layouts/element_builders.h"

namespace zd30::skin {

ElementArray progress_elements() {
    ElementArray elements = empty_elements(kProgressElements);
    ElementFiller fill(elements);
    fill.put(make_button(kProgressClose, {332, 9, 355, 45}, L"", L""));
    fill.put(make_button(kProgressCancel, {237, 201, 327, 235}, L"取消", L"Cancel"));
    fill.put(make_label(187, {42, 116, 333, 135}, L"正在读写键盘，请勿插拔！",
                        L"Keep the keyboard connected!"));
    fill.put(make_label(kProgressTitle, {100, 13, 266, 45}, L"读写进度", L"Progress"));
    // The caption shares the Cancel button's left and right edges but starts lower (209 against
    // 201), inside the button's rectangle.
    fill.put(make_label(193, {237, 209, 327, 235}, L"取消", L"Cancel"));
    return elements;
}

}  // namespace zd30::skin

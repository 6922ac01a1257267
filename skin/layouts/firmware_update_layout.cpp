/*
 * Builds the firmware update window's element array: the five buttons, then the file label, the
 * title and one caption label for each button but close. They are written in order from slot 0,
 * and the remaining slots keep their defaults.
 */
#include "skin/layouts/firmware_update_layout.h"

#include "skin/layouts/element_builders.h"

namespace zd30::skin {

ElementArray firmware_update_elements() {
    ElementArray elements = empty_elements(kFirmwareUpdateElements);
    ElementFiller fill(elements);
    fill.put(make_button(kFirmwareClose, {332, 9, 355, 45}, L"", L""));
    fill.put(make_button(kFirmwareGetVersion, {220, 70, 333, 100}, L"获取固件版本", L"Default"));
    fill.put(make_button(kFirmwareOpen, {270, 108, 333, 140}, L"打开", L"Open"));
    fill.put(make_button(kFirmwareUpdate, {47, 201, 129, 235}, L"更新", L"Update"));
    fill.put(make_button(kFirmwareCancel, {237, 201, 327, 235}, L"取消", L"Cancel"));
    fill.put(make_label(kFirmwareFileLabel, {42, 116, 119, 135}, L"载入文件：", L"File"));
    fill.put(make_label(kFirmwareTitle, {100, 13, 266, 45}, L"键盘固件升级", L"Firmware Update"));
    // These caption labels' ids 190-193 are the ids of the buttons they cover plus 100.
    fill.put(make_label(190, {220, 76, 333, 100}, L"获取固件版本", L"Get Version"));
    fill.put(make_label(191, {270, 116, 333, 138}, L"打开", L"Open"));
    fill.put(make_label(192, {47, 209, 129, 235}, L"更新", L"Update"));
    fill.put(make_label(193, {237, 209, 327, 235}, L"取消", L"Cancel"));
    return elements;
}

}  // namespace zd30::skin

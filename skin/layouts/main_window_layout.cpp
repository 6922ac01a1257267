/*
 * Builds the main window's element table for one DeviceType: command buttons, the keyboard's keys,
 * caption labels and the heat map toggle, put into consecutive slots in that order. DeviceTypes 2
 * and 3 have no backlight command, so their backlight button and label leave empty slots and the
 * buttons after them, with their labels, move to the first rectangles of their VariantRect
 * entries.
 */
#include "skin/layouts/main_window_layout.h"

#include <string>

#include "model/keyboard_layout.h"
#include "skin/layouts/element_builders.h"

namespace zd30::skin {
namespace {

// A rectangle that depends on the variant: the first for DeviceType 2 and 3,
// the second for every other DeviceType.
struct VariantRect {
    SkinRect without_backlight;
    SkinRect with_backlight;
    // pick(true) returns the rectangle for the variants without backlight, pick(false) the one for
    // all others.
    SkinRect pick(bool no_backlight) const {
        return no_backlight ? without_backlight : with_backlight;
    }
};

// Without backlight, Read All takes the freed place at x 460..550 and the others move left by one
// place: Read Counter 668 to 564, Firmware 773 to 668, Language 880 to 773.
constexpr VariantRect kLanguageButton{{773, 92, 864, 128}, {880, 92, 1007, 128}};
constexpr VariantRect kReadCounterButton{{564, 92, 654, 128}, {668, 92, 758, 128}};
constexpr VariantRect kReadAllButton{{460, 92, 550, 128}, {564, 92, 654, 128}};
constexpr VariantRect kFirmwareButton{{668, 92, 758, 128}, {773, 92, 864, 128}};
constexpr SkinRect kBacklightButton{460, 92, 550, 128};

// Labels follow the same moves and start 9 pixels below their buttons (y 101 against 92).
constexpr VariantRect kLanguageLabel{{772, 101, 864, 130}, {880, 101, 1005, 130}};
constexpr VariantRect kReadCounterLabel{{564, 101, 654, 130}, {668, 101, 758, 130}};
constexpr VariantRect kReadAllLabel{{460, 101, 550, 130}, {564, 101, 654, 130}};
constexpr VariantRect kFirmwareLabel{{667, 101, 758, 130}, {772, 101, 864, 130}};
constexpr SkinRect kBacklightLabel{460, 101, 550, 130};

constexpr SkinRect kHeatMapButton{838, 443, 926, 475};
// White reads best on the amber of the toggle's checked look.
constexpr int32_t kHeatMapCheckedText = 0xFFFFFF;

// The put order fixes the 16 button slots; when there is no backlight, skip keeps that button's
// slot empty so Read All and every later button stay in their slots.
void put_buttons(ElementFiller& fill, bool no_backlight) {
    fill.put(make_button(kMainLanguageId, kLanguageButton.pick(no_backlight)));
    fill.put(make_button(kMainReadCounterId, kReadCounterButton.pick(no_backlight)));
    fill.put(make_button(kMainHelpId, {940, 20, 965, 50}));
    fill.put(make_button(kMainHideId, {913, 20, 938, 50}));
    fill.put(make_button(kMainExitId, {967, 20, 992, 50}));
    fill.put(make_button(kMainSaveId, {40, 92, 130, 128}));
    fill.put(make_button(kMainOpenId, {147, 92, 237, 128}));
    fill.put(make_button(kMainDefaultId, {251, 92, 341, 128}));
    fill.put(make_button(kMainWriteKeysId, {355, 92, 445, 128}));
    if (no_backlight) {
        fill.skip();
    } else {
        fill.put(make_button(kMainBacklightId, kBacklightButton));
    }
    fill.put(make_button(kMainReadAllId, kReadAllButton.pick(no_backlight)));
    fill.put(make_button(kMainFirmwareId, kFirmwareButton.pick(no_backlight)));
    fill.put(make_button(kMainLeftFnId, {60, 238, 110, 290}));
    fill.put(make_button(kMainRightFnId, {60, 310, 110, 362}));
    fill.put(make_button(kMainNoFnId, {60, 165, 110, 217}));
    fill.put(make_button(kMainProgramSwitchId, {60, 407, 110, 459}));
}

// Keys go in the order keyboard_layout returns; each KeyRect is copied field by field into a
// SkinRect and the key index becomes the element's value.
void put_keys(ElementFiller& fill) {
    for (const model::KeyLayoutEntry& key : model::keyboard_layout()) {
        const model::KeyRect& r = key.rect;
        fill.put(make_key(key.element_id, {r.left, r.top, r.right, r.bottom}, key.index,
                          std::wstring(key.caption)));
    }
}

// For the labels the selection state checks; they turn green when checked.
SkinElement selection_label(int32_t id, SkinRect rect, const std::wstring& chinese,
                            const std::wstring& english) {
    SkinElement e = make_label(id, rect, chinese, english);
    e.checked_text_colour = kGreenText;
    return e;
}

// A button whose caption is drawn on the element itself, centred horizontally and vertically.
SkinElement heat_map_toggle() {
    SkinElement e = make_button(kMainHeatMapId, kHeatMapButton, L"热力图", L"Heat map");
    e.text_on_element = true;
    e.text_format = kTextCenter | kTextVerticalCentre;
    e.checked_text_colour = kHeatMapCheckedText;
    return e;
}

// Caption labels follow the keys: nine button captions (one of them skipped when there is no
// backlight), five selection labels, then the legend labels 55..61.
void put_labels(ElementFiller& fill, bool no_backlight) {
    fill.put(make_label(65, kLanguageLabel.pick(no_backlight), L"English", L"简体中文"));
    fill.put(make_label(67, kReadCounterLabel.pick(no_backlight), L"读取计数", L"ReadCounter"));
    fill.put(make_label(70, {40, 101, 130, 130}, L"保存配置", L"Save"));
    fill.put(make_label(71, {147, 101, 237, 130}, L"打开配置", L"Open"));
    fill.put(make_label(72, {251, 101, 341, 130}, L"恢复默认", L"Default"));
    fill.put(make_label(73, {355, 101, 445, 130}, L"写入按键", L"WriteKeys"));
    if (no_backlight) {
        fill.skip();
    } else {
        fill.put(make_label(74, kBacklightLabel, L"设置背光", L"LightSet"));
    }
    fill.put(make_label(75, kReadAllLabel.pick(no_backlight), L"读取配置", L"ReadAll"));
    fill.put(make_label(76, kFirmwareLabel.pick(no_backlight), L"固件升级", L"Update"));
    fill.put(selection_label(kMainNoFnLabelId, {59, 150, 110, 170}, L"无FN层", L"NoneFN"));
    fill.put(selection_label(kMainLeftFnLabelId, {59, 221, 110, 241}, L"左FN层", L"LeftFN"));
    fill.put(selection_label(kMainRightFnLabelId, {59, 295, 110, 315}, L"右FN层", L"RightFN"));
    fill.put(selection_label(kMainProgram1LabelId, {49, 387, 120, 407}, L"编程键盘1", L"Program1"));
    fill.put(selection_label(kMainProgram2LabelId, {49, 457, 120, 477}, L"编程键盘2", L"Program2"));
    fill.put(make_left_label(55, {208, 483, 278, 503}, L"组合键", L"Combo"));
    fill.put(make_left_label(56, {312, 483, 382, 503}, L"宏定义键", L"Macro"));
    fill.put(make_left_label(57, {408, 483, 478, 503}, L"模拟击键", L"Emulation"));
    fill.put(make_left_label(58, {516, 483, 586, 503}, L"多媒体键", L"Multimedia"));
    fill.put(make_left_label(59, {626, 483, 696, 503}, L"鼠标键", L"Mouse"));
    fill.put(make_left_label(60, {740, 483, 810, 503}, L"操控键", L"Function"));
    fill.put(make_left_label(61, {860, 483, 930, 503}, L"电源键", L"Power"));
}

}  // namespace

// Only DeviceTypes 2 and 3 get the layout without backlight; every other value, including unknown
// ones, gets the backlight button.
bool main_window_without_backlight(int device_type) { return device_type == 2 || device_type == 3; }

// The order of the four steps fixes the slots: buttons, keys, labels, and the toggle last so it
// lands in the final slot, kMainHeatMapSlot.
ElementArray main_window_elements(int device_type) {
    const bool no_backlight = main_window_without_backlight(device_type);
    ElementArray elements = empty_elements(kMainWindowElements);
    ElementFiller fill(elements);
    put_buttons(fill, no_backlight);
    put_keys(fill);
    put_labels(fill, no_backlight);
    fill.put(heat_map_toggle());
    return elements;
}

}  // namespace zd30::skin

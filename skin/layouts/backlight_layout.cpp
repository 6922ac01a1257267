/*
 * Builds the element arrays of the backlight settings and multi-key selection windows, both ending
 * with the same 68 key elements. Key rectangles come from kBacklightRows, the five rows of the
 * keyboard picture; put_keys walks the keyboard layout, taking each key's id from kBacklightKeys
 * and its rect from backlight_key_rect. Each window fills its array in put order, so an element's
 * slot is its position in that sequence; leftover slots keep the defaults from empty_elements.
 */
#include "skin/layouts/backlight_layout.h"

#include <array>
#include <string>

#include "model/keyboard_layout.h"
#include "model/language.h"
#include "skin/layouts/element_builders.h"

namespace zd30::skin {
namespace {

// One row of keys of the backlight picture: the keys first..first+count-1,
// sharing top and bottom, with their left and right edges.
struct BacklightRow {
    int top;
    int bottom;
    int first_key;
    // Only the first count entries are read; rows of 14 or 10 keys leave the rest at {0, 0}.
    std::array<std::array<int, 2>, 15> edges;  // {left, right}; unused entries {0, 0}
    int count;
};

// clang-format off
constexpr std::array<BacklightRow, 5> kBacklightRows{{
    {139, 179, 1,
     {{{84, 124}, {128, 168}, {172, 212}, {216, 256}, {260, 300}, {304, 343}, {347, 386},
       {390, 429}, {433, 472}, {476, 516}, {520, 560}, {564, 603}, {607, 646}, {650, 733},
       {737, 777}}},
     15},
    {183, 223, 16,
     {{{84, 148}, {152, 192}, {196, 236}, {240, 279}, {283, 322}, {326, 365}, {369, 408},
       {412, 451}, {455, 495}, {499, 539}, {543, 583}, {587, 627}, {631, 670}, {674, 733},
       {737, 777}}},
     15},
    {227, 268, 31,
     {{{84, 164}, {168, 207}, {211, 250}, {254, 294}, {298, 338}, {342, 382}, {386, 426},
       {430, 469}, {473, 512}, {516, 555}, {559, 598}, {602, 641}, {645, 733}, {737, 777}}},
     14},
    {272, 313, 45,
     {{{84, 184}, {188, 228}, {232, 272}, {276, 316}, {320, 360}, {364, 403}, {407, 446},
       {450, 489}, {493, 532}, {536, 575}, {579, 619}, {623, 689}, {693, 733}, {737, 777}}},
     14},
    {317, 360, 59,
     {{{84, 138}, {142, 194}, {198, 250}, {254, 516}, {520, 560}, {564, 604}, {608, 647},
       {651, 690}, {694, 733}, {737, 777}}},
     10},
}};
// clang-format on

// Writes the 68 key elements from the filler's current slot on.
void put_keys(ElementFiller& fill) {
    for (const model::KeyLayoutEntry& key : model::keyboard_layout()) {
        const std::wstring caption(key.caption);
        // Key index k keeps k as its value, and its caption is the same in both languages.
        fill.put(make_key(kBacklightKeys.at(key.index - 1), backlight_key_rect(key.index),
                          key.index, caption));
    }
}

// A button of these windows: captions set, the "zh-CN" tip "tip".
SkinElement command_button(int32_t id, SkinRect rect, const std::wstring& chinese,
                           const std::wstring& english) {
    SkinElement e = make_button(id, rect, chinese, english);
    // Only the Chinese entry of the tips is set here.
    e.tips[std::string(model::kLanguageChinese)] = L"tip";
    return e;
}

}  // namespace

SkinRect backlight_key_rect(int key_index) {
    for (const BacklightRow& row : kBacklightRows) {
        // The rows hold consecutive indices (1-15, 16-30, 31-44, 45-58, 59-68), so the offset from
        // a row's first key picks the edge pair; key 31 is offset 0 of the third row, giving {84,
        // 227, 164, 268}.
        const int offset = key_index - row.first_key;
        if (offset >= 0 && offset < row.count) {
            const auto& edge = row.edges[static_cast<size_t>(offset)];
            return {edge[0], row.top, edge[1], row.bottom};
        }
    }
    // An index outside every row falls back to a default-constructed SkinRect.
    return {};
}

ElementArray backlight_settings_elements() {
    ElementArray elements = empty_elements(kBacklightSettingsElements);
    ElementFiller fill(elements);
    // Labels below reuse these button ids but carry the label flag, so hit testing and click
    // dispatch only ever answer with the buttons.
    fill.put(command_button(kBacklightClose, {818, 12, 838, 32}, L"", L""));
    fill.put(command_button(kBacklightRead, {388, 420, 473, 454}, L"读取背光", L"Read"));
    fill.put(command_button(kBacklightDefault, {73, 420, 158, 454}, L"恢复默认", L"Default"));
    fill.put(command_button(kBacklightWrite, {493, 420, 578, 454}, L"写入背光", L"Write"));
    fill.put(command_button(kBacklightCancel, {703, 420, 788, 454}, L"取消", L"Cancel"));
    fill.put(command_button(kBacklightOk, {598, 420, 683, 454}, L"确定", L"OK"));
    fill.put(command_button(kBacklightSetAll, {178, 420, 263, 454}, L"全域设置", L"Set All"));
    fill.put(command_button(kBacklightMultiKey, {283, 420, 368, 454}, L"多键设置", L"MultiKey"));
    fill.put(
        make_label(kBacklightTitle, {350, 13, 502, 45}, L"背光设置面板", L"BackLight Settings"));
    fill.put(make_label(kBacklightRead, {393, 428, 475, 454}, L"读取背光", L"Read"));
    fill.put(make_label(kBacklightDefault, {78, 428, 160, 454}, L"恢复默认", L"Default"));
    fill.put(make_label(kBacklightWrite, {498, 428, 580, 454}, L"写入背光", L"Write"));
    fill.put(make_label(kBacklightCancel, {708, 428, 790, 454}, L"取消", L"Cancel"));
    fill.put(make_label(kBacklightOk, {603, 428, 685, 454}, L"确定", L"OK"));
    fill.put(make_label(kBacklightSetAll, {183, 428, 265, 454}, L"全域设置", L"Set All"));
    fill.put(make_label(kBacklightMultiKey, {288, 428, 370, 454}, L"多键设置", L"Multi Key"));
    // The 16 elements above fill slots 0-15, so the keys take slots 16-83.
    put_keys(fill);
    return elements;
}

ElementArray multi_select_elements() {
    ElementArray elements = empty_elements(kMultiSelectElements);
    ElementFiller fill(elements);
    fill.put(command_button(kMultiSelectClose, {815, 9, 848, 45}, L"", L""));
    fill.put(command_button(kMultiSelectSetColour, {350, 46, 502, 80}, L"设置", L"Set Color"));
    fill.put(make_label(kMultiSelectTitle, {350, 13, 502, 45}, L"多键设置面板", L"Set Multi Key"));
    fill.put(make_label(kMultiSelectSetColour, {355, 55, 502, 80}, L"设置", L"Set Color"));
    // Here the keys follow four elements, taking slots 4-71.
    put_keys(fill);
    return elements;
}

}  // namespace zd30::skin

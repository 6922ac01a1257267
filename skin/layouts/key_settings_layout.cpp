/*
 * Builds the key settings window's element table for one DeviceType by putting elements into
 * consecutive slots: the common buttons, tabs and captions first, then pages 1 to 7. Every put_*
 * helper writes through one shared ElementFiller, so the order of calls in key_settings_elements
 * and inside each helper fixes each element's slot. Pages 4 to 7 are driven by constant tables
 * (CodeRow, MouseButton, PowerButton) that pair ids with rectangles and action codes, which
 * action() resolves against the model's code tables. Only the Function page depends on the
 * DeviceType, where codes the variant does not offer leave their slot empty.
 */
#include "skin/layouts/key_settings_layout.h"

#include <array>
#include <string>

#include "model/action_codes.h"
#include "model/assignment.h"
#include "skin/layouts/element_builders.h"

namespace zd30::skin {
namespace {

// Assignment kinds whose codes the pages 4..7 offer.
using model::kKindFunction;
using model::kKindMouse;
using model::kKindMultimedia;
using model::kKindPower;

// Tab strip: page p's button and caption share this x range.
constexpr std::array<std::array<int, 2>, kKeySettingsPages> kTabColumns{
    {{18, 95}, {96, 173}, {174, 251}, {252, 329}, {330, 407}, {408, 485}, {486, 563}}};
// Captions in page order, Chinese then English; entry p is drawn over tab p in the x range
// kTabColumns[p].
constexpr std::array<std::array<const wchar_t*, 2>, kKeySettingsPages> kTabCaptions{{
    {L"单/组合键", L"Single/Combo"},
    {L"宏定义", L"Macro"},
    {L"模拟击键", L"Emulate"},
    {L"多媒体", L"Multimedia"},
    {L"鼠标", L"Mouse"},
    {L"操控键", L"Function"},
    {L"电源键", L"Power"},
}};
// Tab caption p gets id 30 + p (30..36), below kFirstPageElementId, so key_settings_page_of counts
// the captions as common elements shown on every page.
constexpr int32_t kFirstTabLabelId = 30;

// A label drawn green that is hidden until a recording runs.
SkinElement stop_label(int32_t id, SkinRect rect) {
    // Each caller puts it on the same rectangle as a Record label, so the two captions overlap
    // over one recording button and text_visible decides which one shows.
    SkinElement e = make_label(id, rect, L"停止录制", L"Stop Rec");
    e.text_colour = kGreenText;
    e.text_visible = false;
    return e;
}

// A button that holds `code` and shows the code's names as its tooltip.
SkinElement code_button(int32_t id, SkinRect rect, const model::ActionCode& code, bool with_tip) {
    SkinElement e = make_button(id, rect);
    // The action code travels in value2; with with_tip false the tips are left as make_button set
    // them, as on the Mouse page where a label on the button shows the names instead.
    e.value2 = code.code;
    if (with_tip) set_texts(e.tips, std::wstring(code.chinese), std::wstring(code.english));
    return e;
}

// The table row of `code` in the table of `kind`; every code the pages place
// is in its table (the tests check it), a missing one is a programming error.
const model::ActionCode& action(int kind, int code) {
    // One default-constructed entry shared by every miss, returned so the caller always gets a
    // reference and never a null pointer when a code is absent from its table.
    static const model::ActionCode missing{};
    const model::ActionCode* entry = model::find_action_code(kind, code);
    return entry ? *entry : missing;
}

void put_common(ElementFiller& fill) {
    // Footer buttons; their captions (labels 37, 41, 38, 39 below) cover about the same x ranges
    // but start 8 pixels lower, e.g. Default spans y 320..353 and its label y 328..353.
    fill.put(make_button(kKeySettingsDefault, {33, 320, 117, 353}));
    fill.put(make_button(kKeySettingsClear, {130, 320, 212, 353}));
    fill.put(make_button(kKeySettingsOk, {365, 320, 449, 353}));
    fill.put(make_button(kKeySettingsCancel, {462, 320, 544, 353}));
    // Tab p has id 90 + p and spans kTabColumns[p] from y 48 to 80; e.g. p = 2 (Emulate) is id 92
    // at x 174..251.
    for (int p = 0; p < kKeySettingsTabs.count; ++p) {
        const auto& column = kTabColumns[static_cast<size_t>(p)];
        fill.put(make_button(kKeySettingsTabs.at(p), {column[0], 48, column[1], 80}));
    }
    fill.put(make_button(kKeySettingsClose, {545, 10, 565, 30}));
    fill.put(make_label(kKeySettingsTitle, {1, 12, 573, 33}, L"按键设置面板", L"Key Settings"));
    fill.put(make_label(37, {37, 328, 117, 353}, L"恢复默认", L"Default"));
    fill.put(make_label(41, {130, 328, 212, 353}, L"清空配置", L"Clear"));
    fill.put(make_label(38, {365, 328, 449, 353}, L"确定", L"OK"));
    fill.put(make_label(39, {462, 328, 544, 353}, L"取消", L"Cancel"));
    // Captions start at y 56, 8 pixels below their tabs' top edge, over the same columns as the
    // tab buttons.
    for (size_t p = 0; p < kTabColumns.size(); ++p) {
        fill.put(make_label(kFirstTabLabelId + static_cast<int32_t>(p),
                            {kTabColumns[p][0], 56, kTabColumns[p][1], 80}, kTabCaptions[p][0],
                            kTabCaptions[p][1]));
    }
}

// Page 1: every id here lies in 101..164, so key_settings_page_of maps all of them to page 1.
void put_single_combo_page(ElementFiller& fill) {
    fill.put(make_button(kSingleModeRadio, {50, 100, 110, 125}));
    fill.put(make_button(kComboModeRadio, {210, 100, 275, 125}));
    fill.put(make_button(kSinglePromptField, {45, 135, 160, 155}));
    fill.put(make_button(kSingleCapture, {43, 204, 165, 238}));
    fill.put(make_button(kComboNew, {220, 242, 280, 278}));
    fill.put(make_button(kComboDelete, {290, 242, 350, 278}));
    fill.put(make_button(kComboRecord, {375, 204, 525, 238}));
    fill.put(make_button(kSingleVirtualKeyboard, {43, 242, 165, 278}));
    fill.put(make_button(kComboVirtualKeyboard, {375, 242, 525, 278}));
    // Six library rows from id 121 and three sequence rows from id 141, each stacked from its
    // first row by index k with pitch 16; only the sequence rows get centred text.
    for (int k = 0; k < kComboLibraryRows.count; ++k) {
        fill.put(make_list_row(kComboLibraryRows.at(k), stacked_rect({214, 136, 355, 151}, k, 16)));
    }
    for (int k = 0; k < kComboSequenceRows.count; ++k) {
        SkinElement row =
            make_list_row(kComboSequenceRows.at(k), stacked_rect({378, 136, 522, 151}, k, 16));
        row.text_format = kTextCenter;
        fill.put(row);
    }
    // Mode labels start 20 pixels right of their radios (radio x 50, label x 70) and turn green
    // when checked.
    SkinElement single = make_label(kSingleModeLabel, {70, 104, 130, 125}, L"单键", L"Single");
    single.checked_text_colour = kGreenText;
    fill.put(single);
    SkinElement combo = make_label(kComboModeLabel, {230, 104, 275, 125}, L"组合键", L"Combo");
    combo.checked_text_colour = kGreenText;
    fill.put(combo);
    fill.put(make_label(153, {45, 135, 160, 155}, L"请输入一个单键：", L"Press a key:"));
    fill.put(make_label(kSingleCaptureLabel, {43, 212, 165, 238}, L"开始录制", L"Record"));
    fill.put(stop_label(kSingleCaptureStopLabel, {43, 212, 165, 238}));
    fill.put(make_label(156, {220, 250, 280, 278}, L"新建", L"New"));
    fill.put(make_label(157, {290, 250, 350, 278}, L"删除", L"Delete"));
    SkinElement selected_key = make_button(kSingleKeyLabel, {48, 166, 160, 188});
    selected_key.label = true;  // caption set when painting
    fill.put(selected_key);
    fill.put(make_label(kComboRecordLabel, {375, 212, 525, 238}, L"开始录制", L"Record"));
    fill.put(stop_label(kComboRecordStopLabel, {375, 212, 525, 238}));
    fill.put(
        make_left_label(kComboLibraryHeading, {214, 118, 355, 134}, L"组合键列表", L"Combo List"));
    fill.put(make_left_label(kComboBoxHeading, {378, 118, 522, 134}, L"录制框", L"Record List"));
    fill.put(make_label(163, {43, 250, 165, 278}, L"虚拟键盘输入", L"Virtual Key Input"));
    fill.put(make_label(164, {375, 250, 525, 278}, L"虚拟键盘输入", L"Virtual Key Input"));
}

// Rows of the library and sequence lists of the Macro and Emulate pages.
void put_list_rows(ElementFiller& fill, IdRange rows, SkinRect first_row) {
    // Pitch 14 here against 16 on page 1, matching the 13-pixel-high first rows kLibraryRow and
    // kSequenceRow.
    for (int k = 0; k < rows.count; ++k)
        fill.put(make_list_row(rows.at(k), stacked_rect(first_row, k, 14)));
}
// Shared by pages 2 and 3, so the Macro and Emulate lists sit on the same pixels while their ids
// differ by page (221/241 against 321/341).
constexpr SkinRect kLibraryRow{37, 114, 178, 127};
constexpr SkinRect kSequenceRow{213, 114, 355, 127};

// Page 2 (Macro). The three play mode radios and two delay mode radios are 15-pixel boxes at x
// 390..405, and their labels start at x 407, right beside them.
void put_macro_page(ElementFiller& fill) {
    fill.put(make_button(kMacroPlayModeTimes, {390, 115, 405, 130}));
    fill.put(make_button(kMacroAutoDelay, {390, 175, 405, 190}));
    fill.put(make_button(kMacroNew, {45, 258, 105, 288}));
    fill.put(make_button(kMacroDelete, {114, 258, 174, 288}));
    fill.put(make_button(kMacroRecord, {385, 215, 539, 248}));
    fill.put(make_button(kMacroPlayModeHold, {390, 135, 405, 150}));
    fill.put(make_button(kMacroPlayModeToggle, {390, 155, 405, 170}));
    fill.put(make_button(kMacroRecordDelay, {390, 195, 405, 210}));
    put_list_rows(fill, kMacroLibraryRows, kLibraryRow);
    put_list_rows(fill, kMacroSequenceRows, kSequenceRow);
    fill.put(
        make_left_label(kMacroPlayModeLabels[0], {407, 111, 475, 129}, L"次数播放", L"Times Play"));
    fill.put(
        make_left_label(kMacroAutoDelayLabel, {407, 174, 475, 192}, L"自动延时", L"Auto delay"));
    fill.put(make_label(265, {45, 264, 105, 288}, L"新建", L"New"));
    fill.put(make_label(266, {114, 264, 174, 288}, L"删除", L"Remove"));
    fill.put(make_label(kMacroRecordLabel, {385, 224, 539, 248}, L"开始录制", L"Record"));
    fill.put(stop_label(kMacroRecordStopLabel, {385, 224, 539, 248}));
    SkinElement tip = make_label(
        269, {230, 254, 539, 308},
        L"温馨提示：录制框中单击鼠标右键可插入鼠标功能\n录制框中选中延时参数并双击鼠标左键可对其编"
        L"辑",
        L"Tip:Right of mouse click to insert mouse actions in\nrecord list. Select delay parameter "
        L"and double click\nleft of mouse to edit in record list.");
    tip.text_format = 4;
    fill.put(tip);
    fill.put(make_left_label(kMacroLibraryHeading, {37, 95, 178, 111}, L"宏列表", L"Macro List"));
    fill.put(
        make_left_label(kMacroSequenceHeading, {213, 95, 355, 111}, L"录制框", L"Record List"));
    fill.put(make_left_label(kMacroPlayModeLabels[1], {407, 132, 570, 150}, L"按下播放，释放停止",
                             L"Press play, release stop"));
    fill.put(make_left_label(kMacroPlayModeLabels[2], {407, 153, 520, 171}, L"按键开/关播放",
                             L"Press to play/stop"));
    fill.put(make_left_label(kMacroRecordDelayLabel, {407, 195, 510, 213}, L"记录延时",
                             L"Record delay"));
    // Unit labels at x 522, just right of the numeric edits: kCyclesEdit ends at x 506 in Chinese
    // and at 521 after its English shift of 15; kDelayEdit ends at 506 or 516.
    fill.put(make_left_label(275, {522, 111, 580, 129}, L"次", L"times"));
    fill.put(make_left_label(262, {522, 174, 580, 192}, L"毫秒", L"ms"));
}

// Page 3 (Emulate): the same New and Delete places and list geometry as the Macro page, with ids
// in the 300s.
void put_emulation_page(ElementFiller& fill) {
    fill.put(make_button(kEmulateDelayField, {383, 110, 467, 140}));
    fill.put(make_button(kEmulateRecord, {383, 150, 538, 176}));
    fill.put(make_button(kEmulateNew, {45, 258, 105, 288}));
    fill.put(make_button(kEmulateDelete, {114, 258, 174, 288}));
    put_list_rows(fill, kEmulateLibraryRows, kLibraryRow);
    put_list_rows(fill, kEmulateSequenceRows, kSequenceRow);
    fill.put(make_label(351, {387, 112, 447, 130}, L"延时", L"Delay"));
    fill.put(make_label(kEmulateRecordLabel, {383, 154, 538, 176}, L"开始录制", L"Record"));
    fill.put(stop_label(kEmulateRecordStopLabel, {383, 154, 538, 176}));
    fill.put(make_label(351, {510, 112, 550, 130}, L"毫秒", L"ms"));
    fill.put(make_label(355, {45, 264, 105, 288}, L"新建", L"New"));
    fill.put(make_label(356, {114, 264, 174, 288}, L"删除", L"Remove"));
    fill.put(
        make_left_label(kEmulateLibraryHeading, {37, 95, 178, 111}, L"模拟击键列表", L"Emu List"));
    fill.put(
        make_left_label(kEmulateSequenceHeading, {213, 95, 355, 111}, L"录制框", L"Record List"));
}

// A row of code buttons: button k has id ids.at(k), left edge lefts[k], the
// given width and the code codes[k].
struct CodeRow {
    IdRange ids;
    int top;
    int bottom;
    // Only entries 0..ids.count - 1 are read; the rest are zero-filled by aggregate initialisation
    // and never used.
    std::array<int, 10> lefts;
    // One width for the whole row, so button k spans lefts[k]..lefts[k] + width horizontally and
    // top..bottom vertically.
    int width;
    std::array<int, 10> codes;
};

// The media buttons, then the browser buttons.
constexpr std::array<CodeRow, 2> kMultimediaRows{{
    {{kMultimediaButtons.first, 8},
     152,
     188,
     {46, 96, 146, 196, 246, 296, 346, 396},
     35,
     {115, 111, 110, 108, 109, 114, 113, 112}},
    {{kMultimediaButtons.at(8), 10},
     235,
     272,
     {46, 96, 146, 196, 246, 296, 346, 396, 446, 496},
     35,
     {121, 122, 123, 124, 125, 119, 116, 120, 118, 117}},
}};
// Compile-time check that the two rows cover kMultimediaButtons exactly: 8 + 10 = 18 ids,
// 401..418.
static_assert(kMultimediaRows[0].ids.count + kMultimediaRows[1].ids.count ==
              kMultimediaButtons.count);

// Nine columns 53 pixels apart; a row with count n uses only columns 0..n - 1.
constexpr std::array<int, 10> kFunctionColumns{36, 89, 142, 195, 248, 301, 354, 407, 460};
// Rows 0 and 1 (ids 601..618, tops 112 and 155) lie under the Key Function label at y 92, rows 2
// and 3 (620..624, 630..636, tops 220 and 265) under the Backlight Function label at y 200.
constexpr std::array<CodeRow, 4> kFunctionRows{{
    {kFunctionButtonRows[0],
     112,
     148,
     kFunctionColumns,
     36,
     {170, 169, 168, 167, 149, 171, 172, 155, 180}},
    {kFunctionButtonRows[1],
     155,
     191,
     kFunctionColumns,
     36,
     {153, 166, 150, 174, 175, 156, 159, 152, 181}},
    {kFunctionButtonRows[2], 220, 256, kFunctionColumns, 36, {148, 138, 137, 144, 145}},
    {kFunctionButtonRows[3], 265, 301, kFunctionColumns, 36, {135, 139, 136, 143, 142, 146, 176}},
}};

// Page 4: e.g. the third media button, id 403, spans x 146..181 and y 152..188 and holds
// multimedia code 110.
void put_multimedia_page(ElementFiller& fill) {
    for (const CodeRow& row : kMultimediaRows) {
        for (int k = 0; k < row.ids.count; ++k) {
            const int left = row.lefts[static_cast<size_t>(k)];
            fill.put(code_button(row.ids.at(k), {left, row.top, left + row.width, row.bottom},
                                 action(kKindMultimedia, row.codes[static_cast<size_t>(k)]), true));
        }
    }
    fill.put(make_left_label(451, {46, 127, 167, 150}, L"多媒体功能", L"Media Function"));
    fill.put(make_left_label(452, {46, 207, 167, 230}, L"浏览器功能", L"Browser Function"));
}

// Mouse button k (id kMouseButtons.at(k)): its rectangle and code.
struct MouseButton {
    SkinRect rect;
    int code;
};
// Keeps the labels at 552..564, inside page 5's hundred, so key_settings_page_of gives them the
// same page as buttons 502..514.
constexpr int32_t kMouseLabelOffset = 50;  // label id = button id + 50
// One entry per button in id order: the first ten form a column at x 37..140 with tops 17 pixels
// apart, the last three a second column from x 154.
constexpr std::array<MouseButton, kMouseButtons.count> kMousePlaces{{
    {{37, 114, 140, 130}, 126},
    {{37, 131, 140, 147}, 127},
    {{37, 148, 140, 164}, 128},
    {{37, 165, 140, 181}, 129},
    {{37, 182, 140, 198}, 130},
    {{37, 199, 140, 215}, 131},
    {{37, 216, 140, 232}, 132},
    {{37, 233, 140, 249}, 133},
    {{37, 250, 140, 266}, 134},
    {{37, 267, 140, 283}, 199},
    {{154, 114, 258, 130}, 158},
    {{154, 131, 258, 147}, 157},
    {{154, 148, 258, 164}, 173},
}};

// All buttons first, then one label per button on the same rectangle, captioned with that code's
// names from the action table; the buttons themselves get no tooltip.
void put_mouse_page(ElementFiller& fill) {
    for (int k = 0; k < kMouseButtons.count; ++k) {
        const MouseButton& b = kMousePlaces[static_cast<size_t>(k)];
        fill.put(code_button(kMouseButtons.at(k), b.rect, action(kKindMouse, b.code), false));
    }
    for (int k = 0; k < kMouseButtons.count; ++k) {
        const MouseButton& b = kMousePlaces[static_cast<size_t>(k)];
        const model::ActionCode& code = action(kKindMouse, b.code);
        fill.put(make_label(kMouseButtons.at(k) + kMouseLabelOffset, b.rect,
                            std::wstring(code.chinese), std::wstring(code.english)));
    }
}

// The only page that depends on the DeviceType. A code that offered_on rejects still takes its
// slot through skip, so every later element keeps its place; the remaining buttons keep their ids
// from row.ids.at(k), leaving gaps in the id run.
void put_function_page(ElementFiller& fill, int device_type) {
    for (const CodeRow& row : kFunctionRows) {
        for (int k = 0; k < row.ids.count; ++k) {
            const model::ActionCode& code =
                action(kKindFunction, row.codes[static_cast<size_t>(k)]);
            if (!model::offered_on(code, device_type)) {
                fill.skip();
                continue;
            }
            const int left = row.lefts[static_cast<size_t>(k)];
            fill.put(code_button(row.ids.at(k), {left, row.top, left + row.width, row.bottom}, code,
                                 true));
        }
    }
    fill.put(make_left_label(651, {36, 92, 167, 150}, L"按键功能", L"Key Function"));
    fill.put(make_left_label(652, {36, 200, 167, 230}, L"背光功能", L"Backlight Function"));
}

// Power button k (id kPowerButtons.at(k)): its rectangle and code, and the
// label over it.
struct PowerButton {
    SkinRect rect;
    int code;
    int32_t label_id;
    SkinRect label_rect;
    const wchar_t* chinese;
    const wchar_t* english;
};
// Each label repeats its button's x range and starts 6 pixels lower; ids 751..753 keep the
// captions on page 7.
constexpr std::array<PowerButton, kPowerButtons.count> kPowerPlaces{{
    {{162, 160, 242, 190}, 75, 751, {162, 166, 242, 190}, L"唤醒", L"Wake"},
    {{251, 160, 331, 190}, 76, 752, {251, 166, 331, 190}, L"睡眠", L"Sleep"},
    {{340, 160, 420, 190}, 77, 753, {340, 166, 420, 190}, L"电源", L"Power"},
}};

void put_power_page(ElementFiller& fill) {
    for (int k = 0; k < kPowerButtons.count; ++k) {
        const PowerButton& b = kPowerPlaces[static_cast<size_t>(k)];
        fill.put(code_button(kPowerButtons.at(k), b.rect, action(kKindPower, b.code), true));
    }
    for (const PowerButton& b : kPowerPlaces) {
        fill.put(make_label(b.label_id, b.label_rect, b.chinese, b.english));
    }
}

}  // namespace

// The call order sets the slots: common elements, then pages 1 to 7; moving a call moves every
// slot after it.
ElementArray key_settings_elements(int device_type) {
    ElementArray elements = empty_elements(kKeySettingsElements);
    ElementFiller fill(elements);
    put_common(fill);
    put_single_combo_page(fill);
    put_macro_page(fill);
    put_emulation_page(fill);
    put_multimedia_page(fill);
    put_mouse_page(fill);
    put_function_page(fill, device_type);
    put_power_page(fill);
    return elements;
}

}  // namespace zd30::skin

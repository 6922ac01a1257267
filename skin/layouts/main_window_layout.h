#pragma once
// Element table of the main window (CZD30Dlg) and the fixed pieces of its
// picture: the report box and the colours of the assignment kinds.

#include <array>
#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Command ids of the main window's buttons.
inline constexpr int32_t kMainProgramSwitchId = 84;
inline constexpr int32_t kMainLanguageId = 85;
inline constexpr int32_t kMainReadCounterId = 86;
inline constexpr int32_t kMainHelpId = 87;
inline constexpr int32_t kMainHideId = 88;
inline constexpr int32_t kMainExitId = 89;
inline constexpr int32_t kMainSaveId = 90;
inline constexpr int32_t kMainOpenId = 91;
inline constexpr int32_t kMainDefaultId = 92;
inline constexpr int32_t kMainWriteKeysId = 93;
inline constexpr int32_t kMainBacklightId = 94;
inline constexpr int32_t kMainReadAllId = 95;
inline constexpr int32_t kMainFirmwareId = 96;
inline constexpr int32_t kMainLeftFnId = 97;
inline constexpr int32_t kMainNoFnId = 98;
inline constexpr int32_t kMainRightFnId = 99;
// Labels that the selection state checks.
inline constexpr int32_t kMainNoFnLabelId = 77;
inline constexpr int32_t kMainLeftFnLabelId = 78;
inline constexpr int32_t kMainRightFnLabelId = 79;
inline constexpr int32_t kMainProgram1LabelId = 80;
inline constexpr int32_t kMainProgram2LabelId = 81;
// Legend labels of the assignment kinds 2..8 (ids 55..61).
inline constexpr int32_t kMainFirstLegendId = 55;
// Slot of the first key element (key index k is in slot 15 + k).
inline constexpr int kMainFirstKeySlot = 16;

// The heat map toggle in the last slot: under the keyboard's right end, with
// its caption drawn on it. The window offers it once press counts were read.
inline constexpr int32_t kMainHeatMapId = 82;
inline constexpr int kMainHeatMapSlot = 105;
// The heat view's legend, under the keyboard left of the toggle (design
// pixels).
inline constexpr SkinRect kMainHeatLegend{229, 441, 822, 479};

// The report box (control 1001), design pixels.
inline constexpr SkinRect kMainReportBox{47, 506, 960, 650};

// Colours (0x00BBGGRR) of the assignment kinds 0..8; only 2..8 are drawn.
inline constexpr std::array<int32_t, 9> kKindColours{
    0x000000, 0xC08000, 0x00FFFF, 0x00FF00, 0x008080, 0xFF00FF, 0xFF0A0A, 0xFFFF00, 0x0000FF};
inline constexpr int kFirstDrawnKind = 2;

// True when a DeviceType has no backlight command (variants 2 and 3): their
// main window lacks the "LightSet" button and label and shifts three buttons.
bool main_window_without_backlight(int device_type);

// The main window's 106 elements for a DeviceType, unscaled: the 16
// command buttons, the 68 keys (slot 15 + key index, id 99 + key index,
// value = key index, caption and rectangle of the keyboard layout), the 21
// caption labels and the heat map toggle; nothing checked.
ElementArray main_window_elements(int device_type);

}  // namespace zd30::skin

#pragma once
// Element table and text-box places of the firmware update window
// (CZD30DialogFirmwareUpdate).

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Buttons; the caption of each button but close is a label of the
// button's id + 100 over it.
inline constexpr int32_t kFirmwareClose = 89;
inline constexpr int32_t kFirmwareGetVersion = 90;
inline constexpr int32_t kFirmwareOpen = 91;
inline constexpr int32_t kFirmwareUpdate = 92;
inline constexpr int32_t kFirmwareCancel = 93;
// The window's title label and the label beside the path box.
inline constexpr int32_t kFirmwareTitle = 188;
inline constexpr int32_t kFirmwareFileLabel = 187;

// Text boxes: control ids and places in design pixels. The version box
// shows the keyboard's version text, the path box the chosen file's path.
inline constexpr int32_t kFirmwareVersionBoxId = 1001;
inline constexpr int32_t kFirmwarePathBoxId = 1002;
inline constexpr SkinRect kFirmwareVersionBox{44, 78, 206, 96};
inline constexpr SkinRect kFirmwarePathBox{112, 116, 255, 135};
// Where the download bar grows (copied from the checked face), and its full
// width in design pixels.
inline constexpr SkinRect kFirmwareBarArea{40, 150, 330, 172};
inline constexpr int kFirmwareBarMaxWidth = 290;

// The window's 107 elements: the five buttons, the "File" label, the title
// and the buttons' caption labels; the rest empty.
ElementArray firmware_update_elements();

}  // namespace zd30::skin

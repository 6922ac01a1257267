#pragma once
// Element table and text-box places of the firmware update window
// (CZD30DialogFirmwareUpdate).

#include "skin/skin_element.h"

namespace zd30::skin {

// Text boxes in design pixels: 1001 shows the keyboard version, 1002 the
// chosen file's path.
inline constexpr SkinRect kFirmwareVersionBox{44, 78, 206, 96};
inline constexpr SkinRect kFirmwarePathBox{112, 116, 255, 135};
// Where the download bar grows (copied from the checked face), and its full
// width in design pixels.
inline constexpr SkinRect kFirmwareBarArea{40, 150, 330, 172};
inline constexpr int kFirmwareBarMaxWidth = 290;

// The window's 107 elements: close (89), get version (90), open (91),
// update (92) and cancel (93) buttons and their caption labels; the rest empty.
ElementArray firmware_update_elements();

}  // namespace zd30::skin

#pragma once
// Element table of the key settings window (CZD30DialogKeyMapSettings): the
// elements common to all pages, then pages 1 (Single/Combo) to 7 (Power).

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Ids below this one are active on every page; an id from 100 up belongs to
// page id / 100.
inline constexpr int32_t kFirstPageElementId = 100;

// Page (1..7) an element id belongs to, or 0 for the common elements.
constexpr int key_settings_page_of(int32_t id) { return id < kFirstPageElementId ? 0 : id / 100; }

// Places of the native controls in design pixels.
inline constexpr SkinRect kComboEditBox{380, 138, 521, 190};       // edit 1005
inline constexpr SkinRect kLibraryBarPage1{358, 137, 373, 233};    // bar 1006, 15 wide
inline constexpr SkinRect kLibraryBarPage23{181, 115, 196, 241};   // bar 1006 on pages 2, 3
inline constexpr SkinRect kSequenceBarPage23{357, 115, 372, 241};  // bar 1007 on pages 2, 3
// The numeric edits 1001 and 1002 (36 x 18) at their Chinese places; the
// English ones lie up to 15 pixels further right.
inline constexpr SkinRect kCyclesEdit{470, 112, 506, 130};
inline constexpr SkinRect kDelayEdit{470, 176, 506, 194};
inline constexpr int kEnglishEditShift = 15;

// The window's 212 elements for a DeviceType: common elements, then the
// elements of pages 1..7 in page order. Function page buttons whose code the
// variant does not offer leave their slot empty.
ElementArray key_settings_elements(int device_type);

}  // namespace zd30::skin

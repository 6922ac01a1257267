#pragma once
// Element table of the key settings window (CZD30DialogKeyMapSettings): the
// elements common to all pages, then pages 1 (Single/Combo) to 7 (Power).

#include <array>
#include <cstdint>

#include "skin/layouts/id_range.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_element.h"

namespace zd30::skin {

// Ids below this one are active on every page; an id from 100 up belongs to
// page id / 100.
inline constexpr int32_t kFirstPageElementId = 100;

// Page (1..7) an element id belongs to, or 0 for the common elements.
constexpr int key_settings_page_of(int32_t id) { return id < kFirstPageElementId ? 0 : id / 100; }

// The window's title label.
inline constexpr int32_t kKeySettingsTitle = 40;

// Common buttons, active on every page.
inline constexpr int32_t kKeySettingsClose = 97;  // acts as Cancel
inline constexpr int32_t kKeySettingsDefault = 87;
inline constexpr int32_t kKeySettingsClear = 86;
inline constexpr int32_t kKeySettingsOk = 88;
inline constexpr int32_t kKeySettingsCancel = 89;
// The page tabs: kKeySettingsTabs.at(p - 1) shows page p.
inline constexpr IdRange kKeySettingsTabs{90, kKeySettingsPages};

// Single/Combo page (1). The two mode radios and the labels beside them,
// which are checked together with their radio.
inline constexpr int32_t kSingleModeRadio = 101;
inline constexpr int32_t kComboModeRadio = 102;
inline constexpr int32_t kSingleModeLabel = 151;
inline constexpr int32_t kComboModeLabel = 152;
// Single mode: the field under "Press a key:" (no action), the capture
// button with its "Record" and "Stop Rec" labels, the label that shows the
// selected key, the virtual keyboard button.
inline constexpr int32_t kSinglePromptField = 103;
inline constexpr int32_t kSingleCapture = 104;
inline constexpr int32_t kSingleCaptureLabel = 154;
inline constexpr int32_t kSingleCaptureStopLabel = 155;
inline constexpr int32_t kSingleKeyLabel = 158;
inline constexpr int32_t kSingleVirtualKeyboard = 108;
// Combo mode: New, Delete, the recording button with its labels, the
// virtual keyboard button, the library rows and the rows under edit 1005.
inline constexpr int32_t kComboNew = 105;
inline constexpr int32_t kComboDelete = 106;
inline constexpr int32_t kComboRecord = 107;
inline constexpr int32_t kComboRecordLabel = 159;
inline constexpr int32_t kComboRecordStopLabel = 160;
inline constexpr int32_t kComboVirtualKeyboard = 109;
inline constexpr IdRange kComboLibraryRows{121, 6};
inline constexpr IdRange kComboSequenceRows{141, 3};
// The labels over the library rows and over the combination box.
inline constexpr int32_t kComboLibraryHeading = 161;
inline constexpr int32_t kComboBoxHeading = 162;

// Macro page (2). Play mode radios: PlayMode 0 repeats Cycles times, 1 plays
// while the key is held, 2 starts or stops playing at each press.
inline constexpr int32_t kMacroPlayModeTimes = 201;
inline constexpr int32_t kMacroPlayModeHold = 208;
inline constexpr int32_t kMacroPlayModeToggle = 209;
// The radio of PlayMode 0, 1, 2.
inline constexpr std::array<int32_t, 3> kMacroPlayModeRadios{
    kMacroPlayModeTimes, kMacroPlayModeHold, kMacroPlayModeToggle};
// The labels beside the play mode radios, in PlayMode order.
inline constexpr std::array<int32_t, 3> kMacroPlayModeLabels{261, 272, 273};
// Delay mode radios: a fixed delay between events (Auto delay) or the
// recorded delays (Record delay), and the labels beside them (262 is also
// the id of the "ms" label, which comes later in the table).
inline constexpr int32_t kMacroAutoDelay = 203;
inline constexpr int32_t kMacroRecordDelay = 210;
inline constexpr int32_t kMacroAutoDelayLabel = 262;
inline constexpr int32_t kMacroRecordDelayLabel = 274;
// New, Delete, the recording button with its labels, the library rows and
// the rows of the working macro.
inline constexpr int32_t kMacroNew = 205;
inline constexpr int32_t kMacroDelete = 206;
inline constexpr int32_t kMacroRecord = 207;
inline constexpr int32_t kMacroRecordLabel = 267;
inline constexpr int32_t kMacroRecordStopLabel = 268;
inline constexpr IdRange kMacroLibraryRows{221, 9};
inline constexpr IdRange kMacroSequenceRows{241, 9};
// The labels over the library and the record list.
inline constexpr int32_t kMacroLibraryHeading = 270;
inline constexpr int32_t kMacroSequenceHeading = 271;

// Emulate page (3): the field under "Delay" and edit 1001 (no action), the
// recording button with its labels, New, Delete, the library rows and the
// rows of the working emulation.
inline constexpr int32_t kEmulateDelayField = 301;
inline constexpr int32_t kEmulateRecord = 302;
inline constexpr int32_t kEmulateRecordLabel = 352;
inline constexpr int32_t kEmulateRecordStopLabel = 353;
inline constexpr int32_t kEmulateNew = 305;
inline constexpr int32_t kEmulateDelete = 306;
inline constexpr IdRange kEmulateLibraryRows{321, 9};
inline constexpr IdRange kEmulateSequenceRows{341, 9};
// The labels over the library and the record list.
inline constexpr int32_t kEmulateLibraryHeading = 357;
inline constexpr int32_t kEmulateSequenceHeading = 358;

// Code buttons of pages 4-7; each holds its code in value2. Multimedia: 8
// media buttons, then 10 browser buttons. Function: four rows; a button whose
// code the variant does not offer is missing from the table.
inline constexpr IdRange kMultimediaButtons{401, 18};
inline constexpr IdRange kMouseButtons{502, 13};
inline constexpr std::array<IdRange, 4> kFunctionButtonRows{
    {{601, 9}, {610, 9}, {620, 5}, {630, 7}}};
inline constexpr IdRange kPowerButtons{701, 3};

// Native controls of the window (not elements), by control id.
inline constexpr int32_t kKeySettingsCyclesEditId = 1001;   // Cycles (Macro), Delay (Emulate)
inline constexpr int32_t kKeySettingsDelayEditId = 1002;    // fixed Delay of a macro
inline constexpr int32_t kKeySettingsInPlaceEditId = 1003;  // renaming, editing a delay
inline constexpr int32_t kKeySettingsComboEditId = 1005;    // the working combination
inline constexpr int32_t kKeySettingsLibraryBarId = 1006;   // library rows, pages 1-3
inline constexpr int32_t kKeySettingsSequenceBarId = 1007;  // sequence rows, pages 2, 3

// Places of the native controls in design pixels.
inline constexpr SkinRect kComboEditBox{380, 138, 521, 190};       // edit 1005
inline constexpr SkinRect kLibraryBarPage1{358, 137, 373, 233};    // bar 1006, 15 wide
inline constexpr SkinRect kLibraryBarPage23{181, 115, 196, 241};   // bar 1006 on pages 2, 3
inline constexpr SkinRect kSequenceBarPage23{357, 115, 372, 241};  // bar 1007 on pages 2, 3
// The numeric edits 1001 and 1002 (36 x 18) at their Chinese places; the
// English ones lie further right by their shift.
inline constexpr SkinRect kCyclesEdit{470, 112, 506, 130};
inline constexpr SkinRect kDelayEdit{470, 176, 506, 194};
inline constexpr int kCyclesEditEnglishShift = 15;
inline constexpr int kDelayEditEnglishShift = 10;

// The window's 212 elements for a DeviceType: common elements, then the
// elements of pages 1..7 in page order. Function page buttons whose code the
// variant does not offer leave their slot empty.
ElementArray key_settings_elements(int device_type);

}  // namespace zd30::skin

#pragma once
// Names and limits of the profile file: element and attribute names as the
// file spells them, the declaration line, and how much of a file is believed.

#include <string_view>

#include "model/sequence_limits.h"

namespace zd30::profile {

inline constexpr std::wstring_view kProfileDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Sections, in the order they are written and read.
inline constexpr std::wstring_view kSectionPredefinedCombo = L"PredefinedCombo";
inline constexpr std::wstring_view kSectionPredefinedMacro = L"PredefinedMacro";
inline constexpr std::wstring_view kSectionPredefinedEmu = L"PredefinedEmu";
inline constexpr std::wstring_view kSectionBacklight = L"BackgroundLightSettings";
inline constexpr std::wstring_view kSectionKeys = L"CurrentSettings";

inline constexpr std::wstring_view kElementArea = L"AREA";
inline constexpr std::wstring_view kElementKey = L"KEY";
inline constexpr std::wstring_view kElementComboKey = L"ComboKey";
inline constexpr std::wstring_view kElementList = L"List";
inline constexpr std::wstring_view kElementEntry = L"x";

inline constexpr std::wstring_view kAttrId = L"ID";
inline constexpr std::wstring_view kAttrRed = L"Red";
inline constexpr std::wstring_view kAttrGreen = L"Green";
inline constexpr std::wstring_view kAttrBlue = L"Blue";
inline constexpr std::wstring_view kAttrLevel = L"Level";
inline constexpr std::wstring_view kAttrMode = L"Mode";
inline constexpr std::wstring_view kAttrHwCode = L"HWCode";
inline constexpr std::wstring_view kAttrEntryText = L"t1";
inline constexpr std::wstring_view kAttrSizeOfView = L"SizeOfView";
inline constexpr std::wstring_view kAttrViewStartAt = L"ViewStartAt";
inline constexpr std::wstring_view kAttrCursorPos = L"CursorPos";
inline constexpr std::wstring_view kAttrCycles = L"Cycles";
inline constexpr std::wstring_view kAttrIsAutoInterval = L"IsAutoInterval";
inline constexpr std::wstring_view kAttrDelay = L"Delay";
inline constexpr std::wstring_view kAttrPlayMode = L"PlayMode";

// An "x" whose ID is at or past this is ignored: no list the program builds
// is longer (an auto-interval macro), and growing a list to a larger ID
// would let a small file take any amount of memory.
inline constexpr int kMaxListEntries = model::kMaxMacroEntriesAutoInterval;

// Lists nest three deep in what the program writes (library, sequence, the
// sequence's empty children); anything deeper than this is not read.
inline constexpr int kMaxListNesting = 8;

}  // namespace zd30::profile

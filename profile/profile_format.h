#pragma once
// Names and limits of the profile file: element and attribute names as the
// file spells them, the declaration line, and how much of a file is believed.

#include <string_view>

#include "model/sequence_limits.h"

namespace zd30::profile {

inline constexpr std::wstring_view kProfileDeclaration =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Sections, in the order they are written and read.
inline constexpr std::u16string_view kSectionPredefinedCombo = u"PredefinedCombo";
inline constexpr std::u16string_view kSectionPredefinedMacro = u"PredefinedMacro";
inline constexpr std::u16string_view kSectionPredefinedEmu = u"PredefinedEmu";
inline constexpr std::u16string_view kSectionBacklight = u"BackgroundLightSettings";
inline constexpr std::u16string_view kSectionKeys = u"CurrentSettings";

inline constexpr std::u16string_view kElementArea = u"AREA";
inline constexpr std::u16string_view kElementKey = u"KEY";
inline constexpr std::u16string_view kElementComboKey = u"ComboKey";
inline constexpr std::u16string_view kElementList = u"List";
inline constexpr std::u16string_view kElementEntry = u"x";

inline constexpr std::u16string_view kAttrId = u"ID";
inline constexpr std::u16string_view kAttrRed = u"Red";
inline constexpr std::u16string_view kAttrGreen = u"Green";
inline constexpr std::u16string_view kAttrBlue = u"Blue";
inline constexpr std::u16string_view kAttrLevel = u"Level";
inline constexpr std::u16string_view kAttrMode = u"Mode";
inline constexpr std::u16string_view kAttrHwCode = u"HWCode";
inline constexpr std::u16string_view kAttrEntryText = u"t1";
inline constexpr std::u16string_view kAttrSizeOfView = u"SizeOfView";
inline constexpr std::u16string_view kAttrViewStartAt = u"ViewStartAt";
inline constexpr std::u16string_view kAttrCursorPos = u"CursorPos";
inline constexpr std::u16string_view kAttrCycles = u"Cycles";
inline constexpr std::u16string_view kAttrIsAutoInterval = u"IsAutoInterval";
inline constexpr std::u16string_view kAttrDelay = u"Delay";
inline constexpr std::u16string_view kAttrPlayMode = u"PlayMode";

// An "x" whose ID is at or past this is ignored: no list the program builds
// is longer (an auto-interval macro), and growing a list to a larger ID
// would let a small file take any amount of memory.
inline constexpr int kMaxListEntries = model::kMaxMacroEntriesAutoInterval;

// Lists nest three deep in what the program writes (library, sequence, the
// sequence's empty children); anything deeper than this is not read.
inline constexpr int kMaxListNesting = 8;

}  // namespace zd30::profile

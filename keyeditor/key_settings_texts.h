#pragma once
// The texts the key settings window and the virtual keyboard make
// themselves (captions of elements live in the element tables).

#include <string_view>

namespace zd30::keyeditor {

// Proposed names of a new library entry, completed by a number 1, 2, ...
struct NewEntryNames {
    std::wstring_view chinese;
    std::wstring_view english;
};
inline constexpr NewEntryNames kNewComboNames{L"组合键", L"New Combo "};
inline constexpr NewEntryNames kNewMacroNames{L"宏定义", L"New Macro "};
inline constexpr NewEntryNames kNewEmulationNames{L"模拟击键", L"New Emu "};

// Edit 1005 joins the working combination's entries with this.
inline constexpr std::wstring_view kCombinationJoint = L" + ";

// The virtual keyboard's report: a prefix by mode and language, the first
// key's name, then "+" and the name of every further key.
inline constexpr std::wstring_view kVirtualSingleChinese = L"单键：";
inline constexpr std::wstring_view kVirtualSingleEnglish = L"Single:";
inline constexpr std::wstring_view kVirtualComboChinese = L"组合键：";
inline constexpr std::wstring_view kVirtualComboEnglish = L"Combo:";
inline constexpr std::wstring_view kVirtualComboJoint = L"+";

}  // namespace zd30::keyeditor

#pragma once
// The texts the key settings window and the virtual keyboard make
// themselves (captions of elements live in the element tables).

#include <string_view>

#include "model/language.h"

namespace zd30::keyeditor {

// What a screen reader calls the text boxes: the virtual keyboard's report
// of the keys picked, and the edits of the key settings window (the cycles
// edit holds the delay on the Emulate page; the in-place edit takes a
// library entry's name or a recorded delay).
inline constexpr model::LocalText kNamePickedKeys{L"已选按键", L"Keys picked"};
inline constexpr model::LocalText kNamePlayTimes{L"播放次数", L"Play times"};
inline constexpr model::LocalText kNameAutoDelay{L"自动延时（毫秒）", L"Auto delay (ms)"};
inline constexpr model::LocalText kNameDelay{L"延时（毫秒）", L"Delay (ms)"};
inline constexpr model::LocalText kNameEntryName{L"名称", L"Name"};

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

namespace zd30::keyeditor {

// Shown when a Record or capture button cannot capture the keyboard.
// Said once, before the first capture on a desktop that keeps its own
// shortcuts from the program.
inline constexpr std::wstring_view kCaptureLimitsChinese =
    L"此桌面自己保留系统快捷键（如 Super 键、Alt+Tab），这些按键在这里无法录制；其他按键照常录制。";
inline constexpr std::wstring_view kCaptureLimitsEnglish =
    L"This desktop keeps its system shortcuts (such as Super and Alt+Tab) to itself: they cannot "
    L"be recorded here. Every other key is recorded.";
inline constexpr std::wstring_view kCaptureFailedChinese =
    L"无法捕获键盘：另一个程序正占用键盘，或没有可用的显示。未录制任何按键。";
inline constexpr std::wstring_view kCaptureFailedEnglish =
    L"The keyboard cannot be captured: another program holds it, or there is no display. "
    L"Nothing is recorded.";

// The record list's right-click menu: a caption in both languages and the
// command it gives (0 for a submenu, whose items follow it, ended by an
// entry with an empty caption).
struct MacroMenuEntry {
    std::wstring_view chinese;
    std::wstring_view english;
    int command;
};
inline constexpr MacroMenuEntry kMacroMenu[] = {
    {L"鼠标左键", L"Left Click", 0},
    {L"按下", L"Press", 1135},
    {L"释放", L"Release", 1136},
    {L"点击", L"Click", 1137},
    {L"", L"", 0},
    {L"鼠标右键", L"Right Click", 0},
    {L"按下", L"Press", 1138},
    {L"释放", L"Release", 1139},
    {L"点击", L"Click", 1140},
    {L"", L"", 0},
    {L"鼠标中键", L"Middle Click", 0},
    {L"按下", L"Press", 1141},
    {L"释放", L"Release", 1142},
    {L"点击", L"Click", 1143},
    {L"", L"", 0},
    {L"滚轮", L"Wheel", 0},
    {L"前翻", L"Up", 1144},
    {L"后翻", L"Down", 1145},
    {L"", L"", 0},
    {L"删除", L"Delete", 1147},
};

}  // namespace zd30::keyeditor

#pragma once
// Texts of start-up and of the main window's messages.

#include <string>

#include "model/language.h"

namespace zd30::app {

// Caption of the messages that report a missing keyboard.
inline constexpr const wchar_t* kApplicationName = L"93TK";
inline constexpr const wchar_t* kTextNotConnected = L"Keyboard is not connected!";
inline constexpr const wchar_t* kTextOccupied = L"Keyboard has be occupied!";
// The keyboard went away while the program ran.
inline constexpr const wchar_t* kTextKeyboardGone = L"Keyboard is not connected";
// Outcome of a device job, the same in both languages.
inline constexpr const wchar_t* kTextJobDone = L"OK!!";
inline constexpr const wchar_t* kTextJobFailed = L"Failed!";

using model::LocalText;

// The Chinese form for "zh-CN", the English one for any other language.
inline std::wstring local(const LocalText& text, const std::string& language) {
    return language == model::kLanguageChinese ? text.chinese : text.english;
}

// What a screen reader calls the buttons in the window's corner and the
// report box.
inline constexpr LocalText kNameHelp{L"帮助", L"Help"};
inline constexpr LocalText kNameHide{L"隐藏到通知区域", L"Hide to the notification area"};
inline constexpr LocalText kNameExit{L"退出", L"Exit"};
inline constexpr LocalText kNameReport{L"报告", L"Report"};

inline constexpr LocalText kTextExitUnwritten{L"配置未写入，是否继续退出??",
                                              L"Configuration don't be writted,continue to exit??"};
inline constexpr LocalText kTextSaveOnExit{L"是否保存按键配置文件??",
                                           L"Save configuration file of key??"};
inline constexpr LocalText kTextSaveBeforeEnd{
    L"键盘已断开，配置中有尚未写入键盘的修改。是否保存到配置文件??",
    L"The keyboard is gone and the configuration holds changes that were not written to it. "
    L"Save them to a profile??"};
// %1 the file, %2 the reason.
inline constexpr LocalText kTextSaveFailed{L"无法保存配置文件 %1：%2",
                                           L"Could not save the profile %1: %2"};
inline constexpr LocalText kTextLoadFailed{L"无法打开配置文件 %1：%2",
                                           L"Could not open the profile %1: %2"};
inline constexpr LocalText kReasonNoProfile{L"文件中没有配置", L"the file holds no profile"};
// %1 the path of the help document.
inline constexpr LocalText kTextHelpMissing{L"找不到帮助文档 %1",
                                            L"The help document %1 is missing"};
// The desktop has no program that opens HTML documents.
inline constexpr LocalText kTextHelpNoProgram{
    L"没有安装可以打开帮助的程序。帮助文档在 %1",
    L"No program to open the help is installed. The help is the document %1"};
// Undo and redo of the main window's context menu.
inline constexpr LocalText kTextUndo{L"撤销", L"Undo"};
inline constexpr LocalText kTextRedo{L"重做", L"Redo"};
// The one item of the notification-area icon's menu.
inline constexpr LocalText kTextTrayExit{L"关闭", L"Exit"};

}  // namespace zd30::app

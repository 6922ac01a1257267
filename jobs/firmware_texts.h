#pragma once
// The texts of the firmware update window in its two interface languages,
// and the per-variant texts that follow from the variant's file name prefix.

#include <string>
#include <string_view>

#include "model/language.h"

namespace zd30::jobs {

// What a screen reader calls the box showing the keyboard's version and the
// download's bar.
inline constexpr model::LocalText kNameVersionBox{L"键盘固件版本", L"Keyboard firmware version"};
inline constexpr model::LocalText kNameDownloadBar{L"固件下载进度", L"Firmware download progress"};

inline constexpr model::LocalText kTextVersionReadFailed{
    L"读取键盘版本失败", L"Failed on reading keyboard version infomation"};
inline constexpr model::LocalText kTextFirmwareDownloaded{
    L"固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。",
    L"The Firmware is downloaded successfully.\r\n"
    L"Please keep the USB plug in until three indicator lights flash simultaneously.\r\n"
    L"Then firmware updated completely,pleased unplug the USB and plug in."};
inline constexpr model::LocalText kTextFirmwareDownloadFailed{L"固件下载失败!",
                                                              L"Firmware download failed."};
inline constexpr model::LocalText kTextFirmwareUnreadable{L"打开固件文件失败",
                                                          L"Can't open firmware file"};
// While a download runs, the window stays: an interrupted flash can leave the
// keyboard unusable.
inline constexpr model::LocalText kTextDownloadRunning{
    L"固件正在下载，请等待下载完成。中断下载可能使键盘无法使用。",
    L"The firmware is being downloaded. Please wait until it has finished: an interrupted "
    L"download can leave the keyboard unusable."};
// Update on a file whose title lacks the variant's prefix (both languages).
inline constexpr const wchar_t* kTextFirmwareMismatch = L"The firmware does not match";

// The variant's name as firmware files and their messages spell it: the
// file name prefix without its trailing "_" ("93TK(S)BLe").
std::wstring firmware_caption(int device_type);

// "固件不匹配，请选择93TK(S)" / "The firmware does not match,please select 93TK(S)".
std::wstring firmware_mismatch_text(int device_type, bool chinese);

// A firmware file refused before anything was sent: names the line and what
// is wrong with it (the problem text is the checker's, in English).
std::wstring bad_firmware_text(int line, std::string_view problem, bool chinese);

}  // namespace zd30::jobs

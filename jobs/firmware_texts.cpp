/*
 * Builds the firmware window's per-variant caption and its two composed messages by widening ASCII
 * text and joining it to fixed wording, chosen in Chinese or English by a flag.
 */
#include "jobs/firmware_texts.h"

#include "hwi/device_types.h"

namespace zd30::jobs {
namespace {

// Copies each char into one wchar_t, so only plain ASCII text comes out as the same characters.
std::wstring widen_ascii(std::string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::wstring firmware_caption(int device_type) {
    std::string_view prefix = firmware_prefix(device_type);
    // Only one trailing underscore is dropped, and a prefix without one is kept whole.
    if (prefix.ends_with('_')) prefix.remove_suffix(1);
    return widen_ascii(prefix);
}

std::wstring firmware_mismatch_text(int device_type, bool chinese) {
    // The caption follows the chosen wording directly, with nothing added between them.
    return (chinese ? L"固件不匹配，请选择" : L"The firmware does not match,please select ") +
           firmware_caption(device_type);
}

std::wstring bad_firmware_text(int line, std::string_view problem, bool chinese) {
    // The line number is shown exactly as the caller passes it.
    const std::wstring number = std::to_wstring(line);
    const std::wstring why = widen_ascii(problem);
    if (chinese) return L"固件文件第 " + number + L" 行有误（" + why + L"），未发送任何内容。";
    return L"Line " + number + L" of the firmware file is wrong (" + why +
           L"). Nothing was sent to the keyboard.";
}

}  // namespace zd30::jobs

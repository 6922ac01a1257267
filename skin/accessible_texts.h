#pragma once
// Names that assistive technology reads for elements without any caption of
// their own or with a caption that does not tell them apart, shared by the
// windows (a window's own ones live with it).

#include <string_view>

#include "model/language.h"

namespace zd30::skin {

// The close button in the corner of a window.
inline constexpr model::LocalText kNameClose{L"关闭", L"Close"};

// Keys a keyboard has on either side, which the pictures caption alike: each
// is named by its side.
struct SidedKeyName {
    std::wstring_view caption;
    model::LocalText left;
    model::LocalText right;
};
inline constexpr SidedKeyName kSidedKeyNames[] = {
    {L"Shift", {L"左 Shift", L"Left Shift"}, {L"右 Shift", L"Right Shift"}},
    {L"Ctrl", {L"左 Ctrl", L"Left Ctrl"}, {L"右 Ctrl", L"Right Ctrl"}},
    {L"Alt", {L"左 Alt", L"Left Alt"}, {L"右 Alt", L"Right Alt"}},
    {L"Win", {L"左 Win", L"Left Win"}, {L"右 Win", L"Right Win"}},
};

}  // namespace zd30::skin

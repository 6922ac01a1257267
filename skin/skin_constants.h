#pragma once
// Fixed numbers shared by every skinned window: hit-test answers, the sizing
// margin, the design screen height, the font table size, the
// text-box colours, the interface languages and the dialog results.
// Plain C++.

#include <cstdint>
#include <string_view>

namespace zd30::skin {

// Answers of the hit test (the values of the platform's non-client codes).
enum HitTestAnswer : int {
    kHitClient = 1,
    kHitCaption = 2,
    kHitRight = 11,
    kHitBottom = 15,
    kHitBottomRight = 17,
};

// A point closer than this to the right or bottom edge (and on no element)
// answers a sizing code.
inline constexpr int kSizingMargin = 6;

// Command given by a click on no element.
inline constexpr int kNoCommand = -1;

// Colours are 0x00BBGGRR. The colour keys of the windows are kept with the
// windows' face table (skin/layouts/window_faces.h).

// All window geometry is designed for a screen of this height.
inline constexpr double kDesignScreenHeight = 1080.0;

// Font i of the font table has a character height of i pixels.
inline constexpr int kFontCount = 50;

// Colours of the few real text boxes.
inline constexpr int32_t kTextBoxTextColour = 0x006FFF;
inline constexpr int32_t kTextBoxBackgroundColour = 0x141414;

// Interface languages.
inline constexpr std::string_view kLanguageChinese = "zh-CN";
inline constexpr std::string_view kLanguageEnglish = "en-US";

// Results of a modal window.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

}  // namespace zd30::skin

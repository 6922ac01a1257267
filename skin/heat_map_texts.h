#pragma once
// The texts of the press-count heat map, in both interface languages.
// Plain C++.

#include <string>
#include <string_view>

#include "model/language.h"

namespace zd30::skin {

using model::LocalText;

// The legend's title, before the colour bar.
inline constexpr LocalText kHeatLegendTitle{L"按键次数", L"Presses"};
// Under the bar's top end; %1 the greatest count.
inline constexpr LocalText kHeatLegendMost{L"%1（最多）", L"%1 (most)"};
// Under the bar when every count is zero.
inline constexpr LocalText kHeatLegendNothing{L"尚无按键计数：每个键都是 0 次",
                                              L"No presses counted yet: every key is at 0"};
// The picture's line beside the model name; %1 the date.
inline constexpr LocalText kHeatPictureSubtitle{L"按键热力图 · %1", L"Key presses · %1"};

// The English form for "en-US", the Chinese one for any other language.
inline std::wstring heat_text(const LocalText& text, std::string_view language) {
    return model::is_english(language) ? text.english : text.chinese;
}

}  // namespace zd30::skin

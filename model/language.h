#pragma once
// The interface language is a narrow tag that the application owns and passes
// to the functions that choose a text by language ("zh-CN" or "en-US").
// Functions of the model treat "en-US" as English and every other tag as
// Chinese, the language the program starts in.

#include <string_view>

namespace zd30::model {

inline constexpr std::string_view kLanguageChinese = "zh-CN";
inline constexpr std::string_view kLanguageEnglish = "en-US";
// The language every run starts in.
inline constexpr std::string_view kStartLanguage = kLanguageChinese;

// A text in its Chinese and English forms. Which form a language tag takes
// is the rule of the place that shows the text.
struct LocalText {
    const wchar_t* chinese;
    const wchar_t* english;
};

// True when `language` selects the English texts.
constexpr bool is_english(std::string_view language) { return language == kLanguageEnglish; }

}  // namespace zd30::model

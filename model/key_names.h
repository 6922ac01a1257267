#pragma once
// Display names of keys, recorded events, codes and whole assignments, and the
// way back from a sequence entry to the number the keyboard receives.

#include <string>
#include <string_view>

#include "model/configuration.h"
#include "model/key_tables.h"

namespace zd30::model {

inline constexpr std::wstring_view kNoName = L"-- --";
inline constexpr std::wstring_view kDownSuffix = L" Down";
inline constexpr std::wstring_view kUpSuffix = L" UP";
inline constexpr std::wstring_view kKeyListSeparator = L" | ";  // combo / emulation labels
inline constexpr std::wstring_view kMacroSeparator = L",";      // macro labels
inline constexpr std::wstring_view kContinuationMark = L" ... ...";
inline constexpr int kMacroLabelLimit = 120;               // characters
inline constexpr std::wstring_view kDelayMarker = L"ms>";  // in every delay entry

// Name of an ExtendedVk by its low 9 bits, or "-- --" when it has none.
std::wstring key_name(const KeyTables& tables, int extended_vk);

// Name of a recorded event (low 9 bits ExtendedVk, bit 9 release). With
// `with_suffix` a named event gets " UP" when released (value >> 9 non-zero),
// " Down" otherwise; "-- --" never gets a suffix.
std::wstring event_name(const KeyTables& tables, int event, bool with_suffix);

// Name of a KeyCode through the reverse table; "-- --" for a code without an
// ExtendedVk (negative or too large) or whose ExtendedVk has no name.
std::wstring code_name(const KeyTables& tables, int code);

// The delay entry of a number of milliseconds: "<50 ms>".
std::wstring delay_entry(int milliseconds);

// True when `text` is a delay entry (contains "ms>").
bool is_delay_entry(std::wstring_view text);

// One-line text of slot (key, layer): empty for kind 0, unknown kinds and
// non-slots; combo and emulation entries joined by " | "; macro entries cleaned
// of their delay brackets and " Down" / " UP", joined by ",", cut with
// " ... ..." after the entry that takes the label past 120 characters;
// code_name of the code for kinds 1 and 5..8.
std::wstring assignment_label(const KeyTables& tables, const Configuration& config, int key,
                              int layer);

// The number the keyboard receives for a sequence entry: a delay entry gives
// its milliseconds (leading decimal digits, 0 when there are none); a key
// entry the KeyCode of the first name-map entry (ascending ExtendedVk) whose
// name equals the text, the text without " UP" or the text without " Down";
// anything else 0.
int entry_value(const KeyTables& tables, std::wstring_view text);

// Name of kind 0..8 in the interface language (see language.h); empty for
// other kinds. The view points into `tables` and lives as long as it does.
std::wstring_view kind_name(const KeyTables& tables, int kind, std::string_view language);

}  // namespace zd30::model

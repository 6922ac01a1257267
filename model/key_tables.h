#pragma once
// The lookup tables built once at start-up and read-only afterwards: the
// translation between ExtendedVk and KeyCode in both directions, the name map
// of every ExtendedVk that has a name, and the kind names in both languages.
// Build them with build_key_tables() and pass the result by const reference.

#include <array>
#include <map>
#include <string>

#include "model/key_codes.h"

namespace zd30::model {

inline constexpr int kKindCount = 9;

using TranslationTable = std::array<int, kExtendedVkCount>;
using NameMap = std::map<int, std::wstring>;  // ExtendedVk -> display name
using KindNames = std::array<std::wstring, kKindCount>;

struct KeyTables {
    TranslationTable forward{};  // ExtendedVk -> KeyCode, 0 where unlisted
    TranslationTable reverse{};  // KeyCode -> ExtendedVk, last writer wins
    NameMap names;               // 253 entries, English only
    KindNames kind_names_zh;     // indexed by AssignmentKind
    KindNames kind_names_en;
};

// The forward table: every ExtendedVk paired with its KeyCode, 0 elsewhere.
TranslationTable build_forward_table();

// The reverse table of `forward`: for e = 0..1023 ascending,
// reverse[forward[e]] = e, so the last writer wins (reverse[0] is 1023).
TranslationTable build_reverse_table(const TranslationTable& forward);

// The name map with its 253 entries.
NameMap build_name_map();

// Every table above, ready to use.
KeyTables build_key_tables();

// KeyCode of an ExtendedVk; 0 for an unlisted value or one outside 0..1023.
int to_key_code(const KeyTables& tables, int extended_vk);

// ExtendedVk of a KeyCode; -1 for a code outside 0..1023 (negative codes,
// and codes too large for the table, e.g. from a damaged profile).
int to_extended_vk(const KeyTables& tables, int code);

}  // namespace zd30::model

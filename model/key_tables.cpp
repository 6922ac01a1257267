/*
 * Assembles the read-only lookup tables and answers ExtendedVk/KeyCode translations with a bounds
 * check, so an out-of-range value gives a fixed answer instead of an out-of-bounds read.
 */
#include "model/key_tables.h"

#include <cstddef>

namespace zd30::model {
namespace {

// Kind names indexed by AssignmentKind 0..8.
const KindNames& chinese_kind_names() {
    static const KindNames names{L"未设置",   L"单键",   L"组合键", L"宏键",  L"模拟击键",
                                 L"多媒体键", L"鼠标键", L"操控键", L"电源键"};
    return names;
}

const KindNames& english_kind_names() {
    static const KindNames names{L"Not set",    L"Single", L"Combo",    L"Macro", L"Emulation",
                                 L"Multimedia", L"Mouse",  L"Function", L"Power"};
    return names;
}

// Both translation tables have kExtendedVkCount entries, so this one bound guards indexing in
// either direction.
bool in_table(int index) { return index >= 0 && index < kExtendedVkCount; }

}  // namespace

KeyTables build_key_tables() {
    KeyTables tables;
    tables.names = build_name_map();
    tables.forward = build_forward_table();
    // The reverse table is derived from the forward one, so the forward table must be built first.
    tables.reverse = build_reverse_table(tables.forward);
    tables.kind_names_zh = chinese_kind_names();
    tables.kind_names_en = english_kind_names();
    return tables;
}

int to_key_code(const KeyTables& tables, int extended_vk) {
    return in_table(extended_vk) ? tables.forward[static_cast<std::size_t>(extended_vk)] : 0;
}

int to_extended_vk(const KeyTables& tables, int code) {
    return in_table(code) ? tables.reverse[static_cast<std::size_t>(code)] : -1;
}

}  // namespace zd30::model

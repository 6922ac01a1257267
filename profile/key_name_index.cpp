/*
 * Builds two lookups from the model's key tables once: the set of the name map's names, and, for
 * each code name, the codes that bear it. The tables are held by reference and must outlive the
 * index.
 */
#include "profile/key_name_index.h"

#include "model/key_names.h"

namespace zd30::profile {

KeyNameIndex::KeyNameIndex(const model::KeyTables& tables) : tables_(tables) {
    for (const auto& [extended_vk, name] : tables.names) names_.insert(name);
    // Codes are visited upward, so each list in codes_by_name_ comes out ascending.
    for (int code = 0; code < model::kExtendedVkCount; ++code) {
        std::wstring name = name_of_code(code);
        if (!name.empty()) codes_by_name_[std::move(name)].push_back(code);
    }
}

bool KeyNameIndex::is_key_name(std::wstring_view name) const { return names_.contains(name); }

const std::vector<int>& KeyNameIndex::codes_named(std::wstring_view name) const {
    static const std::vector<int> kNone;
    const auto found = codes_by_name_.find(name);
    return found == codes_by_name_.end() ? kNone : found->second;
}

std::wstring KeyNameIndex::name_of_code(int code) const {
    std::wstring name = model::code_name(tables_, code);
    return name == model::kNoName ? std::wstring() : name;
}

}  // namespace zd30::profile

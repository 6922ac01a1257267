#pragma once
// Lookups from a display name back to what it names: whether a text is a
// key name of the name map, and which KeyCodes have a name as code_name.
// Built from the model's tables, which stay the one source of every name.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_tables.h"

namespace zd30::profile {

class KeyNameIndex {
public:
    explicit KeyNameIndex(const model::KeyTables& tables);

    const model::KeyTables& tables() const { return tables_; }

    // True when `name` is a name of the name map ("-- --" is none).
    bool is_key_name(std::wstring_view name) const;

    // The KeyCodes 0..1023 whose code_name is `name`, ascending; empty for
    // "-- --" and for a text that names no code.
    const std::vector<int>& codes_named(std::wstring_view name) const;

    // code_name of `code`, or an empty text when the code has no name.
    std::wstring name_of_code(int code) const;

private:
    const model::KeyTables& tables_;
    std::set<std::wstring, std::less<>> names_;
    std::map<std::wstring, std::vector<int>, std::less<>> codes_by_name_;
};

}  // namespace zd30::profile

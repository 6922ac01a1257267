/*
 * Translates assignment kinds to their JSON names and back by scanning kKindNames in order.
 */
#include "profile/profile_json_names.h"

namespace zd30::profile::json {

std::string_view kind_json_name(int kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return {};
}

int kind_of_json_name(std::string_view name) {
    for (const KindName& entry : kKindNames) {
        if (entry.name == name) return entry.kind;
    }
    // No match gives -1, as the empty view above does.
    return -1;
}

}  // namespace zd30::profile::json

#pragma once
// The named character references that attribute values may hold.

#include <cstddef>
#include <string_view>

namespace zd30::profile {

// The code point of an entity name (HTML 4 names plus "apos"), or 0 when the
// name is unknown. A name spelt exactly as in the table wins; otherwise the
// name is compared without regard to ASCII case.
char32_t lookup_entity(std::string_view name);

// How many names the table holds.
std::size_t entity_count();

}  // namespace zd30::profile

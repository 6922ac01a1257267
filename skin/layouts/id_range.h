#pragma once
// A run of consecutive element ids in a window table: the rows of a list,
// the keys of a keyboard picture, the code buttons of a page. Window code
// walks a run with at() and tells its members by contains() and index_of().

#include <cstdint>

namespace zd30::skin {

struct IdRange {
    int32_t first = 0;
    int count = 0;

    // Id of member k, k = 0..count - 1.
    constexpr int32_t at(int k) const { return first + k; }
    constexpr bool contains(int32_t id) const { return id >= first && id < first + count; }
    // Position of `id` in the run, or -1 when it is not a member.
    constexpr int index_of(int32_t id) const { return contains(id) ? id - first : -1; }
};

}  // namespace zd30::skin

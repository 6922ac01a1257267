#pragma once
// Numbers read from the attributes of a document's current element.

#include <cstdint>
#include <string_view>

#include "profile/xml_document.h"

namespace zd30::profile {

// The number attribute `name` of the current element holds, read as
// parse_decimal reads its unescaped value: 0 when there is no such attribute
// or no current element. Plain digits are read where they stand, without
// a copy.
int32_t read_number_attribute(const XmlDocument& doc, std::u16string_view name);

}  // namespace zd30::profile

#include "profile/attribute_number.h"

#include "profile/decimal_text.h"

namespace zd30::profile {

int32_t read_number_attribute(const XmlDocument& doc, std::u16string_view name) {
    std::u16string_view raw;
    if (!doc.get_raw_attribute(name, raw)) return 0;
    // A reference ("&#49;") must be resolved first; anything else reads the same escaped or not.
    if (raw.find(u'&') != std::u16string_view::npos) return parse_decimal(doc.GetAttribute(name));
    return parse_decimal(raw);
}

}  // namespace zd30::profile

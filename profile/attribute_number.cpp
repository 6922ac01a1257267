#include "profile/attribute_number.h"

#include "profile/decimal_text.h"

namespace zd30::profile {

int32_t ReadNumberAttribute(const XmlDocument& doc, std::u16string_view name) {
    std::u16string_view raw;
    if (!doc.GetRawAttribute(name, raw)) return 0;
    // A reference ("&#49;") must be resolved first; anything else reads the same escaped or not.
    if (raw.find(u'&') != std::u16string_view::npos) return ParseDecimal(doc.GetAttribute(name));
    return ParseDecimal(raw);
}

}  // namespace zd30::profile

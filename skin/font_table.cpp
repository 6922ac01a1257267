#include "skin/font_table.h"

#include <algorithm>

namespace zd30::skin {

FontTable::FontTable() {
    // Font 0 keeps the system's default size: a height of 0 asks for it.
    for (int i = 1; i < kFontCount; ++i) fonts_[static_cast<std::size_t>(i)].setPixelSize(i);
}

const QFont& FontTable::font(int index) const {
    return fonts_[static_cast<std::size_t>(std::clamp(index, 0, kFontCount - 1))];
}

}  // namespace zd30::skin

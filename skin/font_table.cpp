#include "skin/font_table.h"

#include <algorithm>

namespace zd30::skin {

void FontTable::make_fonts() const {
    // Font 0 keeps the system's default size: a height of 0 asks for it.
    for (int i = 0; i < kFontCount; ++i) {
        QFont& font = fonts_[static_cast<std::size_t>(i)];
        font = QFont();
        if (i > 0) font.setPixelSize(i);
    }
    made_ = true;
}

const QFont& FontTable::font(int index) const {
    if (!made_) make_fonts();
    return fonts_[static_cast<std::size_t>(std::clamp(index, 0, kFontCount - 1))];
}

}  // namespace zd30::skin

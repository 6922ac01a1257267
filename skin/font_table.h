#pragma once
// The program's font table: font i has a character height of i pixels and
// the application's default face. Owned by the application object, shared by
// every skinned window; used from the user-interface thread only.

#include <QFont>
#include <array>

#include "skin/skin_constants.h"

namespace zd30::skin {

class FontTable {
public:
    // The 50 fonts are made at the first font() call: a font made before
    // the application exists has no family and would take whatever face
    // the system offers for none.
    FontTable() = default;

    // Font `index`. An index outside 0..49 selects the nearest end of the
    // table, so an oversized request (a report box on a very high screen)
    // draws with the largest font instead of reading past the table.
    const QFont& font(int index) const;

private:
    void make_fonts() const;

    mutable std::array<QFont, kFontCount> fonts_;
    mutable bool made_ = false;
};

}  // namespace zd30::skin

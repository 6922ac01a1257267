#pragma once
// The program's font table: font i has a character height of i pixels and a
// face chosen by the system. Owned by the application object, shared by every
// skinned window.

#include <QFont>
#include <array>

#include "skin/skin_constants.h"

namespace zd30::skin {

class FontTable {
public:
    // Creates the 50 fonts.
    FontTable();

    // Font `index`. An index outside 0..49 selects the nearest end of the
    // table, so an oversized request (a report box on a very high screen)
    // draws with the largest font instead of reading past the table.
    const QFont& font(int index) const;

private:
    std::array<QFont, kFontCount> fonts_;
};

}  // namespace zd30::skin

#pragma once
// The Macro page's rules on the working macro: its length limit, the two
// delay modes, the delay edit and the right-click menu. Plain C++.

#include <optional>
#include <string>
#include <string_view>

#include "model/item_list.h"
#include "model/key_tables.h"

namespace zd30::keyeditor {

// The entries a macro may hold: 799 with recorded delays, 1600 with Auto
// delay.
int macro_limit(const model::ItemList& macro);

// Auto delay: keeps the entries at positions 0, 2, 4, ... (the events of an
// alternating macro) and sets IsAutoInterval. A macro already in Auto delay
// is left as it is. False when nothing changed.
bool use_auto_delay(model::ItemList& macro);
// Record delay: puts the delay text for Delay between every two entries and
// clears IsAutoInterval. A macro already with recorded delays is left as it
// is. False when nothing changed.
bool use_recorded_delays(model::ItemList& macro);

// The number an in-place delay edit holds, for "<N ms>" rows only: the text
// from position 1 of length (length - 5). Nothing for any other entry.
std::optional<std::wstring> delay_edit_text(std::wstring_view entry);
// The delay a committed delay edit gives: the decimal number at the start
// (leading blanks and a sign allowed; 0 without one), clamped to 0..65535.
int edited_delay(std::wstring_view text);

// Commands of the record list's right-click menu.
enum MacroMenuCommand : int {
    kMenuLeftPress = 1135,
    kMenuLeftRelease = 1136,
    kMenuLeftClick = 1137,
    kMenuRightPress = 1138,
    kMenuRightRelease = 1139,
    kMenuRightClick = 1140,
    kMenuMiddlePress = 1141,
    kMenuMiddleRelease = 1142,
    kMenuMiddleClick = 1143,
    kMenuWheelUp = 1144,
    kMenuWheelDown = 1145,
    kMenuDelete = 1147,
};

// Applies a menu command at view row `row` of the macro: mouse actions are
// inserted before the row so that events and delays keep alternating (a
// click as a press and a release); Delete removes the row and, with
// recorded delays, the entry under the cursor as well. Afterwards the macro
// is cut to its limit. Unknown commands change nothing.
void apply_menu_command(model::ItemList& macro, const model::KeyTables& tables, int command,
                        int row);

}  // namespace zd30::keyeditor

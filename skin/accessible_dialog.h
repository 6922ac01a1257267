#pragma once
// What assistive technology (AT-SPI on Linux: Orca and every screen reader)
// reads of a skinned window: one accessible interface for the window, given
// to Qt by a factory, with one child per element that is shown (a list's
// rows are children of the list), the bar it draws (a progress bar with its
// value), then the window's real text boxes.
// Roles, names, states, bounds and actions are read from the element array
// and the window's traits when asked; nothing is copied.

#include <vector>

#include "skin/element_access.h"

namespace zd30::skin {

class SkinnedDialog;

// Gives Qt the factory of the skinned windows' interfaces (once per
// program; every SkinnedDialog calls it).
void install_accessible_factory();

// Tells assistive technology that element `index` of `dialog` has the focus.
void announce_focus(SkinnedDialog& dialog, int index);

// Tells assistive technology that the bar of `dialog` now stands at
// `percent`.
void announce_bar_value(SkinnedDialog& dialog, int percent);

// Tells assistive technology how the elements of `dialog` changed from
// `before` to `after` (both one entry per element): elements shown or gone,
// checked or selected states, names.
void announce_element_changes(SkinnedDialog& dialog, const std::vector<ElementState>& before,
                              const std::vector<ElementState>& after);

}  // namespace zd30::skin

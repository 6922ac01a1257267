#pragma once
// Rules of the main window that need no window: the key-kind bar under an
// assigned key, the flags of assigned keys, and the layer and programmable
// keyboard selection. Plain C++.

#include "model/configuration.h"
#include "skin/skin_element.h"

namespace zd30::app {

// Key elements have ids from this one on (id 99 + key index).
inline constexpr int kFirstKeyElementId = 100;
// Character height (design pixels) of the report box's font.
inline constexpr int kReportFontSize = 13;

// Layer selection of the main window.
struct LayerSelection {
    int layer = 0;  // 0..5
    bool program2 = false;
};

// Whether the first element with `id` is checked (false when there is none).
bool is_checked(const skin::ElementArray& elements, int id);

// The kind bar of a key whose window rect is `r` at scale `s`, in design
// pixels: about 14 pixels wide and 4 high at the bottom centre of the key.
skin::SkinRect kind_bar(const skin::SkinRect& r, float s);

// Checks every key element (id >= 100) whose key has an assignment (kind > 0)
// in `layer`, and unchecks the others.
void mark_assigned_keys(skin::ElementArray& elements, const model::Configuration& config,
                        int layer);

// The initial selection: no-FN selector and label and the Program1 label
// checked, the programmable keyboard switch unchecked.
void select_initial_layer(skin::ElementArray& elements);

// The programmable keyboard switch (id 84): toggles between Program1 and
// Program2, moving the layer into the other group with the same FN state.
void toggle_program(skin::ElementArray& elements, LayerSelection& selection);

// A layer selector (97 left FN, 98 no FN, 99 right FN) was clicked: selects
// that FN state in the current group and checks the selector and its label.
// Returns false (nothing changed) when the selector was already checked.
bool select_fn(skin::ElementArray& elements, LayerSelection& selection, int selector_id);

}  // namespace zd30::app

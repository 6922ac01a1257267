/*
 * Applies the main window's selection rules directly to the skin element array by setting each
 * element's checked flag by id, and keeps a LayerSelection in step. The FN selectors and the
 * programmable keyboard switch both rewrite selection.layer. The switch moves the layer between
 * the two groups, and the selectors pick an FN state inside the current group. Call
 * select_initial_layer before the first toggle or selector click, because both read the checked
 * flags it sets.
 */
#include "app/main_window_rules.h"

#include "model/key_codes.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"

namespace zd30::app {
namespace {

using namespace zd30::skin;

constexpr int kBarWidth = 14;
constexpr int kBarHeight = 4;

struct FnSelector {
    int selector;
    int label;
    int fn;
};

// Each FN selector with its label and FN state. select_fn walks every entry, so the clicked
// selector and its label end up checked and the others unchecked.
constexpr FnSelector kFnSelectors[] = {
    {kMainLeftFnId, kMainLeftFnLabelId, model::kFnLeft},
    {kMainNoFnId, kMainNoFnLabelId, model::kFnNone},
    {kMainRightFnId, kMainRightFnLabelId, model::kFnRight},
};

}  // namespace

bool is_checked(const ElementArray& elements, int id) {
    // find_element returns a negative index when no element has the id, which reads as unchecked.
    const int index = find_element(elements, id);
    return index >= 0 && elements[static_cast<std::size_t>(index)].checked;
}

// Dividing by s turns window pixels into design pixels. For example, r = {20, 40, 80, 100} and s =
// 1.5 give width 40, inset 13 and the rect {26, 62, 40, 66}, which is 14 by 4. Truncating the
// fractions can shift an edge by one.
SkinRect kind_bar(const SkinRect& r, float s) {
    const int width = static_cast<int>(static_cast<float>(r.right - r.left) / s);
    const int inset = (width - kBarWidth) / 2;
    const float left = static_cast<float>(r.left) / s;
    const float right = static_cast<float>(r.right) / s;
    const float bottom = static_cast<float>(r.bottom) / s;
    return {static_cast<int32_t>(left + static_cast<float>(inset)),
            static_cast<int32_t>(bottom - kBarHeight),
            static_cast<int32_t>(right - static_cast<float>(inset)), static_cast<int32_t>(bottom)};
}

void mark_assigned_keys(ElementArray& elements, const model::Configuration& config, int layer) {
    for (SkinElement& e : elements) {
        if (e.id < kFirstKeyElementId) continue;
        // The element's value is the key index that read_slot looks up in the given layer.
        e.checked = model::read_slot(config, e.value, layer).kind > 0;
    }
}

void select_initial_layer(ElementArray& elements) {
    set_checked(elements, kMainNoFnLabelId, true);
    set_checked(elements, kMainNoFnId, true);
    set_checked(elements, kMainProgram1LabelId, true);
    set_checked(elements, kMainProgramSwitchId, false);
}

void toggle_program(ElementArray& elements, LayerSelection& selection) {
    const bool to_program2 = !is_checked(elements, kMainProgramSwitchId);
    set_checked(elements, kMainProgramSwitchId, to_program2);
    set_checked(elements, kMainProgram1LabelId, !to_program2);
    set_checked(elements, kMainProgram2LabelId, to_program2);
    selection.program2 = to_program2;
    // The range checks keep the layer's offset within its group and prevent a second shift when
    // the layer already lies in the target group.
    if (to_program2 && selection.layer < model::kLayersPerGroup) {
        selection.layer += model::kLayersPerGroup;
    } else if (!to_program2 && selection.layer >= model::kLayersPerGroup) {
        selection.layer -= model::kLayersPerGroup;
    }
}

bool select_fn(ElementArray& elements, LayerSelection& selection, int selector_id) {
    // Returning false tells the caller that nothing changed.
    if (is_checked(elements, selector_id)) return false;
    for (const FnSelector& s : kFnSelectors) {
        const bool chosen = s.selector == selector_id;
        set_checked(elements, s.selector, chosen);
        set_checked(elements, s.label, chosen);
        if (chosen) {
            selection.layer = model::layer_index(selection.program2 ? 1 : 0, s.fn);
        }
    }
    return true;
}

}  // namespace zd30::app

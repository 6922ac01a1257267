/*
 * Derives each element's accessibility role and name from the element array alone. An element
 * counts only when its id is positive and the optional shown filter accepts it. A label belongs to
 * a clickable element when the centre of the label's design box lies inside that element's box at
 * the given scale. Changes are found by comparing the reported states before and after, index by
 * index.
 */
#include "skin/element_access.h"

#include <algorithm>

#include "skin/accessible_texts.h"
#include "skin/skin_geometry.h"

namespace zd30::skin {
namespace {

// An empty filter accepts every element. An id of 0 or less marks an empty slot.
bool present(const ElementArray& elements, int index, const ElementFilter& shown) {
    const SkinElement& e = elements[static_cast<std::size_t>(index)];
    return e.id > 0 && (!shown || shown(e, index));
}

bool inside(const Box& outer, int x, int y) {
    // The box is half-open: its right and bottom edges are outside, so a box 10 wide at x 0 holds
    // x 0 through 9.
    return x >= outer.x && x < outer.x + outer.width && y >= outer.y && y < outer.y + outer.height;
}

// Whether label `label` is drawn on clickable element `index`.
bool drawn_on(const SkinElement& label, const SkinElement& element, float scale) {
    const Box text = design_box(label, scale);
    // Only the centre counts. A label 20 wide at x 5 has its centre at 15, so it is on an element
    // spanning 10 to 29 even when its ends overhang.
    return inside(design_box(element, scale), text.x + text.width / 2, text.y + text.height / 2);
}

std::wstring caption_of_id(const ElementArray& elements, int id, const std::string& language) {
    for (const SkinElement& e : elements) {
        if (e.id == id && e.label) return caption_text(e, language);
    }
    return {};
}

// Key `index`'s name by its side when its caption is one a keyboard has on
// either side and another key shown carries it too; else empty.
std::wstring sided_key_name(const ElementArray& elements, int index, const std::wstring& caption,
                            const ElementFilter& shown, const std::string& language) {
    const auto* sided =
        std::find_if(std::begin(kSidedKeyNames), std::end(kSidedKeyNames),
                     [&caption](const SidedKeyName& k) { return k.caption == caption; });
    // Only captions listed in kSidedKeyNames get a side; any other caption gives no sided name.
    if (sided == std::end(kSidedKeyNames)) return {};
    const SkinElement& key = elements[static_cast<std::size_t>(index)];
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const SkinElement& other = elements[static_cast<std::size_t>(i)];
        // The partner must be another shown element that is not a label and has exactly the same
        // caption text.
        if (i == index || other.label || !present(elements, i, shown) ||
            caption_text(other, language) != caption) {
            continue;
        }
        // A partner lying to the right makes this key the left one. For Shift keys at left 10 and
        // 300, the key at 10 takes the left name.
        return in_language(other.rect.left > key.rect.left ? sided->left : sided->right, language);
    }
    return {};
}

}  // namespace

std::wstring in_language(const model::LocalText& text, const std::string& language) {
    return model::is_english(language) ? text.english : text.chinese;
}

int bar_percent(const DrawnBar& bar) {
    const int full = bar.area.right - bar.area.left;
    if (full <= 0) return 0;
    // The division truncates: a width of 37 over a full area of 120 gives 3700 / 120 = 30. Widths
    // beyond the area are held at 100.
    return std::clamp(bar.width * 100 / full, 0, 100);
}

bool is_pressable(ElementRole role) {
    return role != ElementRole::kNone && role != ElementRole::kStaticText;
}

std::vector<ElementChangeAt> element_changes(const std::vector<ElementState>& before,
                                             const std::vector<ElementState>& after) {
    std::vector<ElementChangeAt> changes;
    for (int i = 0; i < static_cast<int>(after.size()); ++i) {
        const ElementState& was = before[static_cast<std::size_t>(i)];
        const ElementState& now = after[static_cast<std::size_t>(i)];
        // Appearing or vanishing outranks every other change, so the checked and name comparisons
        // are skipped for that element.
        if ((was.role == ElementRole::kNone) != (now.role == ElementRole::kNone)) {
            changes.push_back({i, ElementChange::kShownOrGone});
            continue;
        }
        if (was.checked != now.checked) changes.push_back({i, ElementChange::kChecked});
        if (was.name != now.name) changes.push_back({i, ElementChange::kRenamed});
    }
    return changes;
}

std::wstring caption_text(const SkinElement& element, const std::string& language) {
    const auto found = element.captions.find(language);
    // This uses find rather than operator[], so a missing language leaves the map unchanged.
    return found == element.captions.end() ? std::wstring() : found->second;
}

int caption_label_of(const ElementArray& elements, int index, float scale,
                     const ElementFilter& shown) {
    const SkinElement& element = elements[static_cast<std::size_t>(index)];
    // Keeps the first matching label whose text is hidden; it is returned only when no visible
    // label is found.
    int hidden = -1;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const SkinElement& label = elements[static_cast<std::size_t>(i)];
        if (!label.label || !present(elements, i, shown) || !drawn_on(label, element, scale)) {
            continue;
        }
        if (label.text_visible) return i;
        if (hidden < 0) hidden = i;
    }
    return hidden;
}

ElementTraits table_traits(const ElementArray& elements, int index, float scale,
                           const ElementFilter& shown) {
    ElementTraits traits;
    if (!present(elements, index, shown)) return traits;
    const SkinElement& e = elements[static_cast<std::size_t>(index)];
    if (!e.label) {
        traits.role = ElementRole::kButton;
        traits.command = e.id;
        return traits;
    }
    // A label with hidden text stays kNone. So does a label drawn on a shown clickable element,
    // because that element takes the label's caption as its name.
    if (!e.text_visible) return traits;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const SkinElement& other = elements[static_cast<std::size_t>(i)];
        if (!other.label && present(elements, i, shown) && drawn_on(e, other, scale)) return traits;
    }
    traits.role = ElementRole::kStaticText;
    return traits;
}

std::wstring element_name(const ElementArray& elements, int index, const ElementTraits& traits,
                          float scale, const ElementFilter& shown, const std::string& language) {
    const SkinElement& e = elements[static_cast<std::size_t>(index)];
    std::wstring name;
    // Each later step runs only while the name is still empty, following the order given in the
    // header.
    if (traits.name_label > 0) name = caption_of_id(elements, traits.name_label, language);
    if (name.empty() && !e.label) {
        const int label = caption_label_of(elements, index, scale, shown);
        if (label >= 0) name = caption_text(elements[static_cast<std::size_t>(label)], language);
    }
    if (name.empty()) {
        name = caption_text(e, language);
        if (traits.role == ElementRole::kKey) {
            std::wstring sided = sided_key_name(elements, index, name, shown, language);
            if (!sided.empty()) name = std::move(sided);
        }
    }
    if (name.empty() && traits.name_text) name = in_language(*traits.name_text, language);
    if (name.empty()) {
        const auto tip = e.tips.find(language);
        if (tip != e.tips.end()) name = tip->second;
    }
    return name;
}

}  // namespace zd30::skin

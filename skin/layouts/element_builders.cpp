/*
 * Constructors for the kinds of SkinElement the window tables use, each layered on make_button so
 * shared fields are set in one place. ElementFiller writes them into a preallocated array in order
 * and refuses to write past its end.
 */
#include "skin/layouts/element_builders.h"

#include <stdexcept>
#include <string>

#include "model/language.h"

namespace zd30::skin {

// Every slot is a default-constructed SkinElement.
ElementArray empty_elements(int length) { return ElementArray(static_cast<size_t>(length)); }

void set_texts(CaptionMap& texts, const std::wstring& chinese, const std::wstring& english) {
    texts[std::string(model::kLanguageChinese)] = chinese;
    texts[std::string(model::kLanguageEnglish)] = english;
}

SkinElement make_button(int32_t id, SkinRect rect) {
    SkinElement e;
    e.id = id;
    e.rect = rect;
    return e;
}

SkinElement make_button(int32_t id, SkinRect rect, const std::wstring& chinese,
                        const std::wstring& english) {
    SkinElement e = make_button(id, rect);
    set_texts(e.captions, chinese, english);
    return e;
}

SkinElement make_label(int32_t id, SkinRect rect, const std::wstring& chinese,
                       const std::wstring& english) {
    SkinElement e = make_button(id, rect, chinese, english);
    // The label flag also keeps the element out of hit testing and click dispatch.
    e.label = true;
    return e;
}

SkinElement make_left_label(int32_t id, SkinRect rect, const std::wstring& chinese,
                            const std::wstring& english) {
    SkinElement e = make_label(id, rect, chinese, english);
    e.text_format = kTextLeft;
    return e;
}

SkinElement make_list_row(int32_t id, SkinRect rect) {
    SkinElement e = make_button(id, rect);
    e.text_on_element = true;
    e.text_format = kTextLeft;
    e.font_size = kListRowFontSize;
    return e;
}

SkinElement make_key(int32_t id, SkinRect rect, int32_t value, const std::wstring& caption) {
    SkinElement e = make_button(id, rect, caption, caption);
    e.value = value;
    return e;
}

SkinRect stacked_rect(SkinRect first, int k, int step) {
    // First {10, 20, 100, 40}, k 2 and step 25 give {10, 70, 100, 90}.
    return {first.left, first.top + k * step, first.right, first.bottom + k * step};
}

ElementFiller::ElementFiller(ElementArray& elements, int first_slot)
    : elements_(elements), next_(first_slot) {}

void ElementFiller::put(SkinElement element) {
    // The check comes before writing, so next_ only advances on a successful put.
    if (next_ < 0 || static_cast<size_t>(next_) >= elements_.size()) {
        throw std::out_of_range("element table longer than its window array");
    }
    elements_[static_cast<size_t>(next_++)] = std::move(element);
}

// Advances by writing a default element, overwriting whatever the slot held.
void ElementFiller::skip() { put(SkinElement{}); }

}  // namespace zd30::skin

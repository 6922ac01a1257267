#pragma once
// Small constructors for the element rows of the window tables. Every window
// table is built from these so that an element's sort (button, label, list
// row, key) always sets the same fields the same way.

#include <cstdint>

#include "skin/skin_element.h"

namespace zd30::skin {

// Text colour of selected captions and of the "Stop Rec" labels (0x00BBGGRR).
inline constexpr int32_t kGreenText = 0x00FF00;
// Font size and text format of list rows.
inline constexpr int32_t kListRowFontSize = 11;

// A window's array of `length` elements, every one with the record defaults
// (id -1: empty slot).
ElementArray empty_elements(int length);

// Sets the "zh-CN" and "en-US" entries of a caption or tip map, leaving any
// other entry as it is.
void set_texts(CaptionMap& texts, const std::wstring& chinese, const std::wstring& english);

// A clickable element without drawn text: id and rectangle in design pixels.
SkinElement make_button(int32_t id, SkinRect rect);

// A clickable element with captions that are set but not drawn (the visible
// words of such a button come from a label over it or from the face).
SkinElement make_button(int32_t id, SkinRect rect, const std::wstring& chinese,
                        const std::wstring& english);

// Static text (label flag set): centred, font 13, default colours unless the
// caller changes them afterwards.
SkinElement make_label(int32_t id, SkinRect rect, const std::wstring& chinese,
                       const std::wstring& english);

// The same label, left-aligned.
SkinElement make_left_label(int32_t id, SkinRect rect, const std::wstring& chinese,
                            const std::wstring& english);

// A clickable list row whose caption the window sets when painting: text on
// element, font 11, left-aligned.
SkinElement make_list_row(int32_t id, SkinRect rect);

// A key of a keyboard picture: clickable, value = `value` (key index or
// KeyCode), the caption the same in both languages and not drawn (the legend
// is part of the face).
SkinElement make_key(int32_t id, SkinRect rect, int32_t value, const std::wstring& caption);

// Rectangles of `count` rows stacked downwards: row k spans
// (left, top + k*step, right, bottom + k*step).
SkinRect stacked_rect(SkinRect first, int k, int step);

// Appends elements to a window array slot by slot, from a given slot on.
class ElementFiller {
public:
    // Starts filling `elements` at slot `first_slot`.
    explicit ElementFiller(ElementArray& elements, int first_slot = 0);
    // Writes `element` into the next slot; a slot past the array's end is a
    // programming error and throws std::out_of_range.
    void put(SkinElement element);
    // Leaves the next slot empty.
    void skip();
    // The slot the next put() writes.
    int next_slot() const { return next_; }

private:
    ElementArray& elements_;
    int next_;
};

}  // namespace zd30::skin

#pragma once
// Operations on a window's element array: creation with defaults, caption
// and tooltip lookup by language, search by id and the checked flag.
// Plain C++.

#include <cstddef>
#include <string>

#include "skin/skin_element.h"

namespace zd30::skin {

// An array of `count` elements, every one with the defaults of SkinElement.
ElementArray make_element_array(int count);

// The element's caption for `language`. A missing entry is created empty and
// returned empty, so a caption absent in one language draws as no text.
std::wstring& caption_of(SkinElement& element, const std::string& language);

// The element's tooltip for `language`; a missing entry is created empty.
std::wstring& tip_of(SkinElement& element, const std::string& language);

// Index of the first element whose id is `id`, or -1 when none has it.
int find_element(const ElementArray& elements, int id);

// Sets the checked flag of the first element with `id`; returns false (and
// changes nothing) when no element has it. Callers repaint.
bool set_checked(ElementArray& elements, int id, bool value);

}  // namespace zd30::skin

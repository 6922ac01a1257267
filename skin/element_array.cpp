/*
 * Creates and edits a window's element array. Lookups by id scan linearly and stop at the first
 * match, so with duplicate ids only the first element is found or changed.
 */
#include "skin/element_array.h"

namespace zd30::skin {

ElementArray make_element_array(int count) {
    // A zero or negative count gives an empty array instead of a huge size from the cast.
    return ElementArray(count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::wstring& caption_of(SkinElement& element, const std::string& language) {
    return element.captions[language];
}

std::wstring& tip_of(SkinElement& element, const std::string& language) {
    return element.tips[language];
}

int find_element(const ElementArray& elements, int id) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

bool set_checked(ElementArray& elements, int id, bool value) {
    const int index = find_element(elements, id);
    if (index < 0) return false;
    elements[static_cast<std::size_t>(index)].checked = value;
    return true;
}

}  // namespace zd30::skin

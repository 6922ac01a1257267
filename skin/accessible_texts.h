#pragma once
// Names that assistive technology reads for elements without any caption of
// their own, shared by the windows (a window's own ones live with it).

#include "model/language.h"

namespace zd30::skin {

// The close button in the corner of a window.
inline constexpr model::LocalText kNameClose{L"关闭", L"Close"};

}  // namespace zd30::skin

#pragma once
// The application icon: a graphite key cap plate with rows of keys and one
// amber key, drawn for any square size.

#include <QImage>

namespace zd30::res {

// The icon at `size` x `size` pixels, transparent outside its rounded outline.
QImage draw_app_icon(int size);

}  // namespace zd30::res

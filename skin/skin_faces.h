#pragma once
// The three full-window faces of a skinned window. The normal face is the
// window's background and outline; elements in hover or checked state are
// drawn by copying their rectangle from the hover or checked face.

#include <QImage>

namespace zd30::skin {

struct SkinFaces {
    QImage normal;
    QImage hover;
    QImage checked;

    // The design size: the size of the normal face.
    QSize size() const { return normal.size(); }

    // True when all three faces exist and share one size.
    bool valid() const {
        return !normal.isNull() && hover.size() == normal.size() && checked.size() == normal.size();
    }
};

}  // namespace zd30::skin

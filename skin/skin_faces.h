#pragma once
// The three full-window faces of a skinned window. The normal face is the
// window's background and outline; elements in hover or checked state are
// drawn by copying their rectangle from the hover or checked face. The faces
// come at one of two resolutions: drawn at the design size, or at twice it
// for windows shown above scale 1.

#include <QImage>

namespace zd30::skin {

struct SkinFaces {
    QImage normal;
    QImage hover;
    QImage checked;
    // Pixels of the images per design pixel: 1 or 2.
    int resolution = 1;

    // The design size: the size of the normal face over its resolution.
    QSize size() const { return normal.size() / resolution; }

    // True when all three faces exist and share one size.
    bool valid() const {
        return !normal.isNull() && hover.size() == normal.size() && checked.size() == normal.size();
    }
};

// The resolution of the faces a window at `scale` paints from: the design
// size at scale 1, twice it above (scaled down once to the window's size
// between 1 and 2), so that no window shows a face enlarged.
inline int face_resolution(float scale) { return scale > 1.0f ? 2 : 1; }

}  // namespace zd30::skin

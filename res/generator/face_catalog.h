#pragma once
// Every bitmap of the resource library: its id, a readable name, and how it
// is drawn. Built from the window face table (skin/layouts/window_faces.h)
// so that every id the program loads has exactly one entry.

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace zd30::res {

struct FaceJob {
    int id = 0;
    int resolution = 1;            // pixels per design pixel
    QString name;                  // e.g. "main-v1-normal-101@2x", for inspection files
    std::function<QImage()> draw;  // the finished opaque bitmap
};

// One job per distinct id and resolution, in ascending id order, each id at
// every resolution of kResolutions.
std::vector<FaceJob> face_catalog();

}  // namespace zd30::res
